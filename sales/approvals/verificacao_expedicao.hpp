#pragma once
// The expedition registry check behind TF_ExpedicaoNovoConsultaClienteSefaz,
// without its screen: every relevant order of a load list has its customer
// looked up in the state registry, the answer recorded as the customer's
// occurrence, customers not enabled blocked, each order stamped with its
// registry situation, and one report line written per order.
//
// Writes run at once on the shared connection "Data_Base", one statement
// each, so they stay recorded whatever the load-list sending does next.
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "sales/approvals/consulta_cadastro.hpp"

namespace aprovacoes {

enum class TCorLinha { Preto, Verde, Vermelho };

struct TLinhaRelatorio {
    std::string Texto;
    TCorLinha Cor = TCorLinha::Preto;
    bool operator==(const TLinhaRelatorio&) const = default;
};

inline constexpr const char* kBordaRelatorioSefaz =
    "+--------+-------------------------------+-----------------+------------+";
inline constexpr const char* kCabecalhoRelatorioSefaz =
    "| PEDIDO | CLIENTE                       | SITUAÇÃO SEFAZ  |  BLOQUEADO |";
inline constexpr const char* kSemPedidosParaConsultar = "NÃO EXISTEM PEDIDOS PARA CONSULTAR";
inline constexpr const char* kErroNaConsultaSefaz = "***ERRO NA CONSULTA A SEFAZ***";
inline constexpr std::chrono::milliseconds kTempoLimiteVerificacaoExpedicao{12000};

// Whether the load list needs the check: the sum over its orders of their
// category's CONSULTA_SIT_CLIENTE_SEFAZ (null counting 1) is above 0.
bool RomaneioPossuiConsultaSefaz(double Romaneio);

// Type of the customer's latest block-history row (latest DATA, then highest
// ID_HISTORICO_BLOQUEIO); "N" when there is none.
std::string RetornaTipoUltimoBloqueio(double CodigoCliente);

// One report line: "|" + order (%8d) + "|" + customer (%8d) + "-" + trade
// name cut or padded to 22 characters + "|" + Situacao.
std::string LinhaPedido(double SequencialPedido, double CodigoCliente, const std::string& NomeFantasia,
                        const std::string& Situacao);

class VerificacaoExpedicao {
public:
    explicit VerificacaoExpedicao(IConsultaCadastro& Consulta,
                                  std::chrono::milliseconds TempoLimite = kTempoLimiteVerificacaoExpedicao);

    bool bloqueado = false;
    double romaneioConsulta = 0;
    double qtdeNaoConsultado = 0;
    // Codes of the blocked customers in report order, joined by "\r".
    std::string sMsg;

    std::vector<TLinhaRelatorio> Relatorio;
    std::string LegendaConsulta;  // lblConsultandoRomaneio
    int ProgressoMaximo = 0;
    int ProgressoPosicao = 0;
    // Called after each change of the report or the progress: a screen
    // shows it.
    std::function<void()> OnAndamento;
    // Called once an order is done (its line written, also the red one of a
    // failure) and before the next one is looked up: a screen repaints there.
    std::function<void()> OnPedidoConcluido;

    // Empties the report and the progress.
    void LimpaResultado();
    // Checks romaneioConsulta. An error of the order selection propagates
    // (the report stays empty); an error for one order gives its red line and
    // the check goes on.
    void ConsultaRomaneioSefaz();

private:
    void AdicionaLinhaResultado(std::string Texto, TCorLinha Cor);
    void Andamento();

    IConsultaCadastro& consulta_;
    std::chrono::milliseconds tempoLimite_;
};

}  // namespace aprovacoes
