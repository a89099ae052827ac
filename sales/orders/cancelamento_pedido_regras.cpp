/*
 * Decides whether an order may be cancelled, combining questions to the user with facts read from
 * the database. DecideCancelaClick runs first and pulls each fact through the callbacks of
 * FontesCancelamento, so a query runs only if the flow gets that far. The route-planner check is
 * separate: verificaPedidoTemRoteirizador reads the link and ConfirmaCancelamentoRoteirizador asks
 * about it. Nothing here writes to the database.
 */
#include "sales/orders/cancelamento_pedido_regras.hpp"

#include "platform/data/database.hpp"
#include "platform/data/query.hpp"
#include "platform/rtl/exceptions.hpp"
#include "platform/rtl/format.hpp"
#include "sales/consulta_vinculada.hpp"

namespace pedidos {

namespace {

constexpr const char* kNotaSaida = R"SQL(SELECT /*PRG# 0263*/ count(*) AS QTDE
  FROM ZAVRO_MAT.NOTA_SAIDA
 WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
   AND SITUACAO <> 'C')SQL";

constexpr const char* kVerificaBoletimOcorrencia = R"SQL(SELECT /*PRG# 0263*/ ID_BOLETIM_OCORRENCIA_DEV
  FROM ZAVRO_VEN.BOLETIM_PEDIDO_REFATURADO
 WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
 ORDER BY ID_BOLETIM_PEDIDO_REFATURADO
 LIMIT 1)SQL";

bool Pergunta(const MostraDialogo& mostra, const std::string& texto) {
    return mostra({TipoDialogo::Confirmacao, texto, {}});
}

}  // namespace

const std::string& Q_Nota_Saida() {
    static const std::string sql = kNotaSaida;
    return sql;
}

const std::string& Q_VerificaBoletimOcorrencia() {
    static const std::string sql = kVerificaBoletimOcorrencia;
    return sql;
}

TRetornoPedido verificaPedidoTemRoteirizador(data::TDatabase& banco, int codigoEmpresa, int pedido) {
    data::TQuery retorno(banco);
    // An order can have several rows here; the highest ID_RETORNO_ROTEIRIZADOR_PEDIDO wins, so of
    // rows 12 and 15 the link of 15 is returned.
    vendas::Abre(retorno, R"SQL(SELECT /*PRG# 0263*/ ID_RETORNO_ROTEIRIZADOR, ID_RETORNO_ROTEIRIZADOR_PEDIDO
  FROM ZAVRO_VEN.RETORNO_ROTEIRIZADOR_PEDIDO
 WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND CODIGO_EMPRESA = :CODIGO_EMPRESA
 ORDER BY ID_RETORNO_ROTEIRIZADOR_PEDIDO DESC
 LIMIT 1)SQL",
                 {{"SEQUENCIAL_PEDIDO", pedido}, {"CODIGO_EMPRESA", codigoEmpresa}});
    if (retorno.IsEmpty()) return {};
    return {static_cast<int>(retorno.FieldByName("ID_RETORNO_ROTEIRIZADOR").AsInteger()),
            static_cast<int>(retorno.FieldByName("ID_RETORNO_ROTEIRIZADOR_PEDIDO").AsInteger())};
}

FontesCancelamento FontesCancelamentoDoBanco(data::TDatabase& banco, double sequencialPedido) {
    // Both lambdas keep this pointer and a copy of the key, so banco must outlive the returned
    // struct. Each call opens a new query and sees the data as it is then.
    data::TDatabase* db = &banco;
    FontesCancelamento fontes;
    fontes.boletim = [db, sequencialPedido]() -> std::optional<double> {
        data::TQuery boletim(*db);
        vendas::Abre(boletim, kVerificaBoletimOcorrencia, {{"SEQUENCIAL_PEDIDO", sequencialPedido}});
        if (boletim.IsEmpty()) return std::nullopt;
        return boletim.FieldByName("ID_BOLETIM_OCORRENCIA_DEV").AsFloat();
    };
    fontes.notasSaida = [db, sequencialPedido] {
        data::TQuery notas(*db);
        vendas::Abre(notas, kNotaSaida, {{"SEQUENCIAL_PEDIDO", sequencialPedido}});
        // No IsEmpty test is needed: count(*) without GROUP BY yields one row, holding 0 when no
        // invoice matches.
        return notas.FieldByName("QTDE").AsFloat();
    };
    return fontes;
}

bool DecideCancelaClick(double sequencialPedido, const std::string& condicaoPedido, const FontesCancelamento& fontes,
                        const MostraDialogo& mostra) {
    if (!Pergunta(mostra, "Deseja cancelar o pedido selecionado ?")) return false;
    // The bulletin is looked up whatever condicaoPedido says, and before the invoices, so a linked
    // order is refused even when it was never invoiced.
    if (const std::optional<double> boletim = fontes.boletim()) {
        RecusaComAviso(mostra, "Não é possivel Cancelar o Pedido " + rtl::FloatToStr(sequencialPedido) +
                                   ", ele esta vinculado ao Boletim de Ocorrencia " + rtl::FloatToStr(*boletim));
    }
    // Other conditions need just the first Yes. A "FATURADO" order with 2 live invoices gets the
    // warning and false; with 0 it needs a second Yes.
    if (condicaoPedido != "FATURADO") return true;
    if (fontes.notasSaida() > 0) {
        mostra({TipoDialogo::Aviso, "É necessário cancelar a(s) nota(s) referente(s) a este pedido! ", {}});
        return false;
    }
    return Pergunta(mostra, "Confirma o cancelamento do pedido?");
}

void ConfirmaCancelamentoRoteirizador(const TRetornoPedido& retorno, const MostraDialogo& mostra) {
    // An order without a link arrives with id 0 and passes without a question.
    if (retorno.idRoteirizador <= 0) return;
    if (!Pergunta(mostra, "O pedido que está tentando cancelar está vinculado ao roteirizador " +
                              rtl::IntToStr(retorno.idRoteirizador) + ", deseja realmente cancelar o pedido?"))
        rtl::Abort();
}

}  // namespace pedidos
