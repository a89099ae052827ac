/*
 * Checks the customers of one romaneio's orders against the Sefaz registry and turns each answer
 * into database writes, a coloured report row and a verdict. The caller sets romaneioConsulta,
 * calls LimpaResultado and then ConsultaRomaneioSefaz, and afterwards reads bloqueado, sMsg,
 * qtdeNaoConsultado and Relatorio. The customer's last block record and kind of person decide
 * whether an order needs a lookup, and Efeito maps the answer to what is written. A failing order
 * becomes a report row and the loop goes on, except for EAbort.
 */
#include "sales/approvals/verificacao_expedicao.hpp"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>

#include "platform/data/database.hpp"
#include "platform/data/query.hpp"
#include "platform/rtl/datetime.hpp"
#include "platform/rtl/exceptions.hpp"
#include "platform/rtl/format.hpp"
#include "platform/rtl/string_list.hpp"
#include "platform/rtl/utf8.hpp"
#include "sales/approvals/registro_sefaz_cliente.hpp"
#include "sales/consulta_vinculada.hpp"

namespace aprovacoes {

namespace {

// The row endings are padded by hand to columns of 17 and 12 characters, so a new text must keep
// those widths to stay aligned. This one is for customers found already blocked: no lookup is
// made, yet the blocked column says SIM.
constexpr const char* kBloqueadoAntes = " NAO CONSULTADO  |     SIM    |";
constexpr const char* kHabilitado = " HABILITADO      |     NÃO    |";
constexpr const char* kBloqueado = " BLOQUEADO       |     SIM    |";
constexpr const char* kIsento = " ISENTO          |     NÃO    |";
constexpr const char* kSemWebservice = "UF sem Webservice|     NÃO    |";
constexpr const char* kNaoConsultado = " NAO CONSULTADO  |     NÃO    |";

constexpr const char* kHistoricoSemConexao =
    "Não foi possível efetuar a consulta na Sefaz no momento da Expedição por problemas com conexão na Internet.";

// What a registry answer leaves: the occurrence's history, the order's
// registry situation, the report's line and its colour, whether the customer
// is blocked, and whether the order counts as not looked up (no usable
// answer).
struct EfeitoDaResposta {
    const char* historico;
    const char* situacao;
    const char* linha;
    TCorLinha cor;
    bool bloqueia;
    bool naoConsultado;
};

// Any result without a case of its own falls to the default and counts as not consulted, so a new
// result code holds the order back until it gets a case here.
EfeitoDaResposta Efeito(int resultado) {
    switch (resultado) {
    case kCadastroHabilitado: return {kHistoricoConsultaSefaz, "H", kHabilitado, TCorLinha::Verde, false, false};
    case kCadastroNaoHabilitado: return {kHistoricoConsultaSefaz, "B", kBloqueado, TCorLinha::Vermelho, true, false};
    case kCadastroRejeitado: return {kHistoricoConsultaSefaz, "H", kIsento, TCorLinha::Verde, false, false};
    case kCadastroSemWebservice: return {kHistoricoConsultaSefaz, "H", kSemWebservice, TCorLinha::Verde, false, false};
    default: return {kHistoricoSemConexao, "N", kNaoConsultado, TCorLinha::Preto, false, true};
    }
}

// Rounds to an integer first, since std::to_string on the double 123 would give "123.000000".
std::string Inteiro(double valor) { return std::to_string(static_cast<std::int64_t>(std::llround(valor))); }

// The library's shared connection, the one this check's own queries use.
data::TDatabase& Banco() { return data::DatabaseByName("Data_Base"); }

// The expedition keeps the answer as lines ending in carriage return and
// line feed, and no file for an empty answer.
void GravaOcorrenciaConsultaSefaz(double CodigoCliente, const std::string& CGC, const std::string& Historico,
                                  const std::string& XML) {
    std::optional<ArquivoSefaz> arquivo;
    if (!XML.empty()) arquivo = ArquivoSefaz{NomeArquivoSefaz(CGC), rtl::TStringList::FromText(XML).Text()};
    GravaOcorrenciaSefaz(Banco(), CodigoCliente, Historico, arquivo);
}

void AtualizaSituacaoSefazPedido(double SequencialPedido, const std::string& Situacao) {
    data::TQuery atualiza;
    vendas::Executa(atualiza,
                    "UPDATE /*PRG #9001*/ ZAVRO_VEN.PEDIDO SET SITUACAO_SEFAZ_EXPEDICAO = :SITUACAO\n"
                    " WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
                    {{"SITUACAO", Situacao}, {"SEQUENCIAL_PEDIDO", SequencialPedido}});
}

}  // namespace

bool RomaneioPossuiConsultaSefaz(double Romaneio) {
    data::TQuery consulta;
    vendas::Abre(consulta, R"SQL(SELECT SUM(COALESCE(CP.CONSULTA_SIT_CLIENTE_SEFAZ, 1)) QTDE
  FROM ZAVRO_VEN.PEDIDO P
  JOIN ZAVRO_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO
 WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO)SQL",
                 {{"ROMANEIO", Romaneio}});
    // SUM is null when the romaneio has no orders, which gives false. A category with a null flag
    // counts as 1, so flags 0 and null sum to 1 and give true. LOCAL_EXPEDICAO is not looked at
    // here, so ConsultaRomaneioSefaz may still find nothing to consult after a true.
    const data::TField& soma = consulta.FieldByName("QTDE");
    return !soma.IsNull() && soma.AsFloat() > 0;
}

std::string RetornaTipoUltimoBloqueio(double CodigoCliente) {
    data::TQuery consulta;
    vendas::Abre(consulta, R"SQL(SELECT H.TIPO FROM ZAVRO_FIN.HISTORICO_BLOQUEIO_CLIENTE H
 WHERE H.CODIGO_CLIENTE = :CODIGO_CLIENTE
   AND H.DATA = (SELECT MAX(U.DATA) FROM ZAVRO_FIN.HISTORICO_BLOQUEIO_CLIENTE U
                  WHERE U.CODIGO_CLIENTE = :CODIGO_CLIENTE)
 ORDER BY H.ID_HISTORICO_BLOQUEIO DESC NULLS LAST
 LIMIT 1)SQL",
                 {{"CODIGO_CLIENTE", CodigoCliente}});
    // The newest date wins, and on equal dates the highest ID_HISTORICO_BLOQUEIO. A customer
    // without history gives "N", which the caller treats as not blocked.
    return consulta.IsEmpty() ? std::string("N") : consulta.FieldByName("TIPO").AsString();
}

std::string LinhaPedido(double SequencialPedido, double CodigoCliente, const std::string& NomeFantasia,
                        const std::string& Situacao) {
    char numeros[64];
    // Order 123 and customer 45 give "|     123|      45-". A number longer than 8 digits is not
    // cut, it widens the row.
    std::snprintf(numeros, sizeof numeros, "|%8lld|%8lld-", static_cast<long long>(std::llround(SequencialPedido)),
                  static_cast<long long>(std::llround(CodigoCliente)));
    // Cutting to 22 characters first keeps the subtraction below from going under zero. Characters
    // are counted, not bytes: "AÇO" gets 19 spaces although it takes 4 bytes.
    std::string nome = rtl::utf8::left(NomeFantasia, 22);
    nome.append(22 - rtl::utf8::length(nome), ' ');
    return numeros + nome + "|" + Situacao;
}

// The time limit is handed to each lookup anew, so it is no budget for the whole run.
VerificacaoExpedicao::VerificacaoExpedicao(IConsultaCadastro& Consulta, std::chrono::milliseconds TempoLimite)
    : consulta_(Consulta), tempoLimite_(TempoLimite) {}

void VerificacaoExpedicao::Andamento() {
    if (OnAndamento) OnAndamento();
}

// ConsultaRomaneioSefaz clears neither the rows nor the position, so without this call a second
// run would continue from the first one's.
void VerificacaoExpedicao::LimpaResultado() {
    ProgressoPosicao = 0;
    LegendaConsulta.clear();
    Relatorio.clear();
    Andamento();
}

void VerificacaoExpedicao::AdicionaLinhaResultado(std::string Texto, TCorLinha Cor) {
    Relatorio.push_back({std::move(Texto), Cor});
    Andamento();
}

void VerificacaoExpedicao::ConsultaRomaneioSefaz() {
    bloqueado = false;
    qtdeNaoConsultado = 0;
    sMsg.clear();

    data::TQuery pedidos;
    // IS DISTINCT FROM also accepts a null LOCAL_EXPEDICAO on the romaneio. When it is 'M', only
    // orders whose own value is 'L' remain. The window count repeats the total on each row, giving
    // the progress maximum without a second query.
    vendas::Abre(pedidos, R"SQL(SELECT /*PRG #9001*/ P.SEQUENCIAL_PEDIDO, P.CODIGO_EMPRESA, C.CODIGO_CLIENTE, C.CGC, C.UF,
       RPAD(COALESCE(C.NOME_FANTAZIA, ' '), 22) NOME_FANTAZIA, C.TIPO_PESSOA,
       COUNT(*) OVER () QTDE_PEDIDOS
  FROM ZAVRO_VEN.PEDIDO P
  JOIN ZAVRO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE
  JOIN ZAVRO_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO
  JOIN ZAVRO_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO
 WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO
   AND COALESCE(CP.CONSULTA_SIT_CLIENTE_SEFAZ, 1) = 1
   AND (R.LOCAL_EXPEDICAO IS DISTINCT FROM 'M' OR P.LOCAL_EXPEDICAO = 'L')
 ORDER BY P.SEQUENCIAL_PEDIDO)SQL",
                 {{"ROMANEIO", romaneioConsulta}});

    if (pedidos.IsEmpty()) {
        // Replaces the whole report instead of adding to it, and leaves the verdict at not blocked
        // with none unconsulted.
        Relatorio = {{kSemPedidosParaConsultar, TCorLinha::Preto}};
        Andamento();
        return;
    }
    ProgressoMaximo = static_cast<int>(pedidos.FieldByName("QTDE_PEDIDOS").AsFloat());
    LegendaConsulta = "Consultando o Romaneio... " + Inteiro(romaneioConsulta);
    AdicionaLinhaResultado(kBordaRelatorioSefaz, TCorLinha::Preto);
    AdicionaLinhaResultado(kCabecalhoRelatorioSefaz, TCorLinha::Preto);
    AdicionaLinhaResultado(kBordaRelatorioSefaz, TCorLinha::Preto);

    auto acrescentaBloqueado = [this](double cliente) {
        bloqueado = true;
        // Customers 45 and 60 give "45\r60". An already blocked customer with two orders is listed
        // twice.
        sMsg += (sMsg.empty() ? "" : "\r") + Inteiro(cliente);
    };

    for (pedidos.First(); !pedidos.Eof(); pedidos.Next()) {
        ++ProgressoPosicao;
        Andamento();
        const double pedido = pedidos.FieldByName("SEQUENCIAL_PEDIDO").AsFloat();
        const double empresa = pedidos.FieldByName("CODIGO_EMPRESA").AsFloat();
        const double cliente = pedidos.FieldByName("CODIGO_CLIENTE").AsFloat();
        const std::string cgc = pedidos.FieldByName("CGC").AsString();
        const std::string uf = pedidos.FieldByName("UF").AsString();
        const std::string nome = pedidos.FieldByName("NOME_FANTAZIA").AsString();
        const std::string tipoPessoa = pedidos.FieldByName("TIPO_PESSOA").AsString();
        auto linha = [&](const char* situacao) { return LinhaPedido(pedido, cliente, nome, situacao); };
        // Whether a failure for this order still lets the list go: only once
        // the customer is known to be releasable (a private person, or a
        // lookup that enabled or exempted it). A failure before that, or
        // after a "not enabled" or "not consulted" answer whose block or
        // situation could not be written, counts the order as not consulted,
        // so the list needs the permission check.
        bool liberavel = false;
        try {
            // An earlier block ends the matter: no lookup is made and the order's registry
            // situation is left as it was.
            if (RetornaTipoUltimoBloqueio(cliente) == "B") {
                AdicionaLinhaResultado(linha(kBloqueadoAntes), TCorLinha::Vermelho);
                acrescentaBloqueado(cliente);
                liberavel = true;  // counted as blocked already
            } else if (tipoPessoa != "J") {
                // Any kind other than "J" lands here, not just "F". Set before the update, so a
                // failed write adds an error row without counting the order as not consulted.
                liberavel = true;
                AtualizaSituacaoSefazPedido(pedido, "H");
                AdicionaLinhaResultado(linha(kHabilitado), TCorLinha::Verde);
            } else {
                const RespostaConsultaCadastro resposta = consulta_.Consulta(empresa, cgc, uf, tempoLimite_);
                const EfeitoDaResposta efeito = Efeito(resposta.resultado);
                liberavel = !efeito.bloqueia && !efeito.naoConsultado;
                // Recorded before the block, so if this write fails for a customer not enabled, no
                // block is attempted and the order counts as not consulted instead.
                GravaOcorrenciaConsultaSefaz(cliente, cgc, efeito.historico, resposta.xml);
                if (efeito.bloqueia) {
                    BloqueiaClienteSefaz(Banco(), cliente);
                    // Blocked from here on, whatever fails next.
                    acrescentaBloqueado(cliente);
                }
                AtualizaSituacaoSefazPedido(pedido, efeito.situacao);
                AdicionaLinhaResultado(linha(efeito.linha), efeito.cor);
                // Counted after the writes on purpose: liberavel is false here, so a failed update
                // already adds one in the handler, and counting earlier would count the order
                // twice.
                if (efeito.naoConsultado) qtdeNaoConsultado += 1;
            }
        } catch (const rtl::EAbort&) {
            // Must stand before the general handler, which would otherwise swallow the abort. It
            // ends the run at this order, with no closing border and no OnPedidoConcluido.
            throw;
        } catch (const rtl::Exception&) {
            AdicionaLinhaResultado(kErroNaConsultaSefaz, TCorLinha::Vermelho);
            if (!liberavel) qtdeNaoConsultado += 1;
        }
        // Reached after a handled failure too, so the callback marks an order as processed, not as
        // successful.
        if (OnPedidoConcluido) OnPedidoConcluido();
    }
    AdicionaLinhaResultado(kBordaRelatorioSefaz, TCorLinha::Preto);
}

}  // namespace aprovacoes
