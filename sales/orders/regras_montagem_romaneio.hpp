#pragma once
// The rules of the load list builder's moves as plain functions: which of
// the collected orders an add assigns (the Marchant rule), the loading
// positions it gives, the group parameter of the candidate list and the
// texts of keys the messages name.
//
// A Marchant order is one whose representative passes the sale on
// ("Repasse") and is the customer's own entity: it must travel alone on its
// load list.
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/types.hpp"
#include "platform/rtl/variant.hpp"

namespace pedidos::montagem_romaneio {

inline constexpr const char* kMsgSelecione =
    "Selecione o(s) pedido(s) mantendo a tecla CTRL pressionada e clicando na linha desejada !";
inline constexpr const char* kMsgUmRomaneioPorMarchant =
    " É necessário criar um Romaneio para cada Pedido de Representante do tipo Marchant ! ";
inline constexpr const char* kMsgRomaneioJaTemMarchant =
    "O Romaneio já possui um representante Marchant. Crie um novo Romaneio!! ";

// " É necessário criar ... Os pedidos: " + the Marchant keys + "não serão incluidos no romaneio!"
std::string MsgMarchantNaoIncluidos(const std::string& textoMarchant);

// "Operação não Permitida! O Pedido (key), está Faturado!"
std::string MsgPedidoFaturado(double pedido);

// The orders an add could not put on the list because another user had put
// them on a list meanwhile: "O pedido 201 não foi incluído no romaneio: já
// está em outro romaneio." or "Os pedidos 201, 203 não foram incluídos ...".
std::string MsgPedidosEmOutroRomaneio(const std::vector<double>& pedidos);

// An order key as the messages and key lists write it: a whole number.
std::string TextoChave(double chave);
// Each key followed by ", ".
std::string TextoChavesMarchant(const std::vector<double>& chaves);
// The keys joined by ",".
std::string JuntaChaves(const std::vector<double>& chaves);

struct MensagemRegra {
    forms::TMsgDlgType tipo = forms::mtInformation;
    std::string texto;
    bool operator==(const MensagemRegra&) const = default;
};

// What an add does after collecting its working lists.
struct DecisaoMarchant {
    bool aborta = false;
    std::optional<MensagemRegra> mensagem;
    std::vector<double> incluir;  // the orders assigned, in the order collected
    bool operator==(const DecisaoMarchant&) const = default;
};

struct SituacaoMarchant {
    bool listaMostrada = false;      // a load list is on screen
    bool listaTemMarchant = false;   // its MARCHANT count is above 0
    bool linhaAtualMarchant = false; // the candidate under the cursor (add-all: the first) is a Marchant one
    std::vector<double> ordinarios;
    std::vector<double> marchant;
};

DecisaoMarchant AplicaRegraMarchant(const SituacaoMarchant& s);

// A candidate row is a Marchant one when its COMPOSICAO is "R" and its
// QTDE_MARCHANT is above 0.
bool CandidatoMarchant(const std::string& composicao, double qtdeMarchant);

// The group parameter of the candidate list: in team mode (filter other
// than "R") CODIGO_EQUIPE_VENDA := the trimmed team text ("0" every team);
// in region mode SEQUENCIAL_REGIAO_VENDA := the region text as an integer
// (0 every region). A region text that is no integer raises
// rtl::EConvertError.
struct ParametroGrupo {
    std::string nome;
    rtl::Variant valor;
};
ParametroGrupo ParametroDoGrupo(const std::string& filtro, const std::string& eqpVenda, const std::string& regVenda);

}  // namespace pedidos::montagem_romaneio
