/*
 * Puts a re-invoiced order on a load list tied to its return bulletin, and takes such an order
 * apart again. Generation locks the bulletin, reuses its open load list or inserts one with the
 * vehicle data of the returned list, links the order to the bulletin and then closes the order
 * onto the list, all in one transaction. A failing step is reported as ERefaturamentoBoletim with
 * that step's text in front. Undoing deletes the link, the items and the order, then reads the
 * bulletin's flags back into the screen's record.
 */
#include "sales/orders/refaturamento_boletim.hpp"

#include <functional>

#include "core/shared/u_zavro.hpp"
#include "platform/data/database.hpp"
#include "platform/data/dataset.hpp"
#include "platform/data/query.hpp"
#include "platform/data/transaction_scope.hpp"
#include "platform/rtl/format.hpp"
#include "platform/rtl/strutils.hpp"
#include "sales/orders/telas_boletim_ocorrencia.hpp"

namespace pedidos {

namespace {

constexpr const char* kGerarRomaneio = "Problemas ao Gerar o Romaneio! ";
constexpr const char* kRelacionarBoletim = "Problemas ao Relacionar o Pedido Refaturado ao Boletim de Ocorrência! ";
constexpr const char* kRelacionarRomaneio = "Problemas ao Relacionar o Pedido com o Romaneio! ";

// Links whose order is still to be invoiced; the oldest link decides when a
// bulletin has several open load lists (linked by another caller of
// relacionaPedidoBoletim).
constexpr const char* kRomaneioAberto = R"SQL(SELECT /*PRG# 8339*/ B.SEQUENCIAL_ROMANEIO
  FROM ZAVRO_VEN.BOLETIM_PEDIDO_REFATURADO B
 WHERE B.ID_BOLETIM_OCORRENCIA_DEV = :ID_BOLETIM_OCORRENCIA_DEV
   AND NOT EXISTS (SELECT 1 FROM ZAVRO_VEN.PEDIDO P
                    WHERE P.SEQUENCIAL_PEDIDO = B.SEQUENCIAL_PEDIDO AND P.SITUACAO = 'F')
   AND NOT EXISTS (SELECT 1 FROM ZAVRO_MAT.NOTA_SAIDA N
                    WHERE N.SEQUENCIAL_PEDIDO = B.SEQUENCIAL_PEDIDO AND N.SITUACAO = 'C')
 ORDER BY B.ID_BOLETIM_PEDIDO_REFATURADO
 LIMIT 1)SQL";

// Two users generating for one bulletin at once would each find no open
// load list and make one: the second waits here for the first to finish,
// then finds the first's.
constexpr const char* kReservaBoletim = R"SQL(SELECT /*PRG# 8339*/ ID_BOLETIM_OCORRENCIA_DEV
  FROM ZAVRO_VEN.BOLETIM_OCORRENCIA_DEV
 WHERE ID_BOLETIM_OCORRENCIA_DEV = :ID_BOLETIM_OCORRENCIA_DEV
   FOR UPDATE)SQL";

// The list starts with LIBERADO and EXPEDIDO already at 1. DATA is the server's clock, while
// DATA_SAIDA is supplied by the caller.
constexpr const char* kNovoRomaneio = R"SQL(INSERT /*PRG# 8339*/ INTO ZAVRO_VEN.ROMANEIO
  (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA, SEQUENCIAL_REGIAO_VENDA, USUARIO_VISTO,
   PLACA_VEICULO, NUMERO_LACRE, SEQUENCIAL_TRANSPORTADORA, LIBERADO, UF_PLACA, PLACA_CARRETA, PLACA_CARRETA2,
   CODIGO_VEICULO, EXPEDIDO)
VALUES (:SEQUENCIAL_ROMANEIO, :CODIGO_EMPRESA, LOCALTIMESTAMP(0), :DATA_SAIDA, :SEQUENCIAL_REGIAO_VENDA,
   :USUARIO_VISTO, :PLACA_VEICULO, :NUMERO_LACRE, :SEQUENCIAL_TRANSPORTADORA, 1, :UF_PLACA, :PLACA_CARRETA,
   :PLACA_CARRETA2, :CODIGO_VEICULO, 1))SQL";

// The SET writes the value the row already holds: the statement is an existence test, read through
// its count of affected rows. Bulletin, list and order must all match, so the same order on
// another list counts as a new link.
constexpr const char* kVinculoExistente = R"SQL(UPDATE /*PRG# 8339*/ ZAVRO_VEN.BOLETIM_PEDIDO_REFATURADO
   SET SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
 WHERE ID_BOLETIM_OCORRENCIA_DEV = :ID_BOLETIM_OCORRENCIA_DEV
   AND SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
   AND SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)SQL";

constexpr const char* kNovoVinculo = R"SQL(INSERT /*PRG# 8339*/ INTO ZAVRO_VEN.BOLETIM_PEDIDO_REFATURADO
  (ID_BOLETIM_PEDIDO_REFATURADO, ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO)
VALUES (:ID_BOLETIM_PEDIDO_REFATURADO, :ID_BOLETIM_OCORRENCIA_DEV, :SEQUENCIAL_ROMANEIO, :SEQUENCIAL_PEDIDO))SQL";

// ORDEM_CARREGAMENTO goes to 0 so that a loading position from an earlier list is not carried into
// this one.
constexpr const char* kPedidoNoRomaneio = R"SQL(UPDATE ZAVRO_VEN.PEDIDO
   SET FECHADO = 1, ORDEM_CARREGAMENTO = 0, SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
 WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)SQL";

constexpr const char* kSemPendencia = R"SQL(UPDATE ZAVRO_VEN.BOLETIM_OCORRENCIA_DEV SET PENDENTE_REFATURAMENTO = 0
 WHERE ID_BOLETIM_OCORRENCIA_DEV = :ID_BOLETIM_OCORRENCIA_DEV)SQL";

// The items' shipped quantities go to zero before the items go, so that
// whatever follows a change of them on the server sees it.
constexpr const char* kDesfazPedido[] = {
    "DELETE /*PRG# 8321*/ FROM ZAVRO_VEN.BOLETIM_PEDIDO_REFATURADO WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
    "UPDATE ZAVRO_VEN.ITEM_PEDIDO SET EXPEDIDO = 0, QUANTIDADE_EXPEDIDO = 0, QUANTIDADE_PESO = 0"
    " WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
    "DELETE FROM ZAVRO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
    "DELETE FROM ZAVRO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
};

// REFATURAMENTO 1 gives SIM when PENDENTE_REFATURAMENTO is 0 and NÃO when it is 1 or Null, since a
// comparison with Null falls to the ELSE. REFATURAMENTO 0 gives NÃO whatever is pending; a Null
// there meets no branch and gives Null.
constexpr const char* kSituacaoRefaturamento = R"SQL(SELECT PENDENTE_REFATURAMENTO,
       CASE WHEN REFATURAMENTO = 1 THEN CASE WHEN PENDENTE_REFATURAMENTO = 0 THEN 'SIM' ELSE 'NÃO' END
            WHEN REFATURAMENTO = 0 THEN 'NÃO' END AS DESC_RAFATURAMENTO
  FROM ZAVRO_VEN.BOLETIM_OCORRENCIA_DEV
 WHERE ID_BOLETIM_OCORRENCIA_DEV = :ID_BOLETIM_OCORRENCIA_DEV)SQL";

data::TDatabase& Banco() { return data::DatabaseByName("Data_Base"); }

// The step's work; its failure raised again as the step's text, a carriage
// return and the reason. A silent abort stays silent.
void NoPasso(const char* passo, const std::function<void()>& trabalho) {
    // For order 15 missing in the last step, the user gets "Problemas ao Relacionar o Pedido com o
    // Romaneio! ", a carriage return and "Pedido 15 não encontrado!". The narrower handlers must
    // stay ahead of the general one: an error that already carries a step's text would otherwise
    // get a second one in front, and a silent abort would turn into a message.
    try {
        trabalho();
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const ERefaturamentoBoletim&) {
        throw;
    } catch (const rtl::Exception& erro) {
        throw ERefaturamentoBoletim(std::string(passo) + "\r" + erro.Message());
    }
}

double BoletimDaTela(TelaBoletimOcorrenciaDetalhe& detalhe) {
    return detalhe.MainTable().FieldByName("ID_BOLETIM_OCORRENCIA_DEV").AsFloat();
}

double GeraRomaneio(TelaBoletimOcorrenciaDetalhe& detalhe) {
    // Thrown inside the step that generates the list, so it reaches the user behind that step's
    // text.
    if (detalhe.PedidoRefaturamento == nullptr)
        throw rtl::Exception("O cabeçalho do pedido não foi informado à tela do boletim!");
    const data::TDataSet& pedido = *detalhe.PedidoRefaturamento;
    const data::TDataSet& origem = detalhe.Q_RomaneioDevolucao();
    // The key is drawn before the insert because it is needed twice: as the new row's key and as
    // the result that the link and the order then refer to.
    const double romaneio = U_ZAVRO::ProximoSequencial("Zavro_Ven.SQ_Romaneio");
    data::TQuery insere(Banco());
    insere.SQL.SetText(kNovoRomaneio);
    insere.ParamByName("SEQUENCIAL_ROMANEIO").AsFloat(romaneio);
    insere.ParamByName("CODIGO_EMPRESA").Value(pedido.FieldByName("CODIGO_EMPRESA").Value());
    insere.ParamByName("DATA_SAIDA").Value(pedido.FieldByName("DATA_EMISSAO").Value());
    insere.ParamByName("SEQUENCIAL_REGIAO_VENDA").Value(pedido.FieldByName("SEQUENCIAL_REGIAO_VENDA").Value());
    insere.ParamByName("USUARIO_VISTO").AsString(U_ZAVRO::UsuarioAtual());
    for (const char* coluna : {"UF_PLACA", "CODIGO_VEICULO", "NUMERO_LACRE", "SEQUENCIAL_TRANSPORTADORA"})
        insere.ParamByName(coluna).Value(origem.FieldByName(coluna).Value());
    // Plates are reformatted on the way; the other vehicle columns above are copied as they are,
    // Null included.
    for (const char* placa : {"PLACA_VEICULO", "PLACA_CARRETA", "PLACA_CARRETA2"})
        insere.ParamByName(placa).Value(PlacaRomaneioRefaturamento(origem.FieldByName(placa).Value()));
    insere.ExecSQL();
    return romaneio;
}

// Closed and on the load list. An order that is not there would leave a link
// to nothing: it fails the step instead.
void PoePedidoNoRomaneio(double pedido, double romaneio) {
    data::TQuery atualiza(Banco());
    atualiza.SQL.SetText(kPedidoNoRomaneio);
    atualiza.ParamByName("SEQUENCIAL_ROMANEIO").AsFloat(romaneio);
    atualiza.ParamByName("SEQUENCIAL_PEDIDO").AsFloat(pedido);
    if (atualiza.ExecSQL() == 0) throw rtl::Exception("Pedido " + rtl::FloatToStr(pedido) + " não encontrado!");
}

}  // namespace

// Seven characters after trimming are split three and four: " ABC1234 " becomes "ABC 1234". Any
// other length comes back untouched, outer blanks included, so "ABC 1234" with its eight
// characters is not split a second time. Null stays Null.
rtl::Variant PlacaRomaneioRefaturamento(const rtl::Variant& placa) {
    if (placa.is_clear()) return rtl::Variant::Null();
    const std::string texto = rtl::VarToStr(placa);
    const std::string aparada = rtl::Trim(texto);
    if (rtl::Length(aparada) != 7) return texto;
    return rtl::Copy(aparada, 1, 3) + " " + rtl::Copy(aparada, 4, 4);
}

// 0 means that no open list exists; geraRomaneioRefaturamento relies on this to decide whether to
// make one.
double retornaRomaneioRefaturamento(double boletim) {
    data::TQuery consulta(Banco());
    consulta.SQL.SetText(kRomaneioAberto);
    consulta.ParamByName("ID_BOLETIM_OCORRENCIA_DEV").AsFloat(boletim);
    consulta.Open();
    return consulta.IsEmpty() ? 0 : consulta.Fields(0).AsFloat();
}

// Calling it again with the same three keys adds no second link. Called from
// geraRomaneioRefaturamento, its block joins the transaction already open, so the Commit here does
// not yet make the link permanent.
void relacionaPedidoBoletim(double boletim, double pedido, double romaneio) {
    NoPasso(kRelacionarBoletim, [&] {
        data::TransactionScope bloco(Banco());
        const auto prepara = [&](data::TQuery& q, const char* sql) {
            q.SQL.SetText(sql);
            q.ParamByName("ID_BOLETIM_OCORRENCIA_DEV").AsFloat(boletim);
            q.ParamByName("SEQUENCIAL_ROMANEIO").AsFloat(romaneio);
            q.ParamByName("SEQUENCIAL_PEDIDO").AsFloat(pedido);
        };
        data::TQuery existente(Banco());
        prepara(existente, kVinculoExistente);
        // Only a new link draws a key from the sequence; an existing one keeps its own.
        if (existente.ExecSQL() == 0) {
            data::TQuery insere(Banco());
            prepara(insere, kNovoVinculo);
            insere.ParamByName("ID_BOLETIM_PEDIDO_REFATURADO")
                .AsFloat(U_ZAVRO::ProximoSequencial("zavro_ven.sq_boletim_pedido_refaturado"));
            insere.ExecSQL();
        }
        bloco.Commit();
    });
}

// One transaction for the whole: a load list is never left without its
// order, nor a link without the order on the load list. The bulletin's row
// stays locked until it ends.
void geraRomaneioRefaturamento(TelaBoletimOcorrenciaDetalhe& detalhe, double boletim, double pedido) {
    data::TransactionScope bloco(Banco());
    {
        // Opened for the row lock alone, its result is not read. The lock belongs to the
        // transaction, so it outlives this query, which ends with the inner braces.
        data::TQuery reserva(Banco());
        reserva.SQL.SetText(kReservaBoletim);
        reserva.ParamByName("ID_BOLETIM_OCORRENCIA_DEV").AsFloat(boletim);
        reserva.Open();
    }
    // The lookup has to follow the lock: made earlier, it could miss a list that another user's
    // transaction had inserted but not yet committed.
    double romaneio = retornaRomaneioRefaturamento(boletim);
    if (romaneio == 0) NoPasso(kGerarRomaneio, [&] { romaneio = GeraRomaneio(detalhe); });
    if (romaneio > 0) {
        relacionaPedidoBoletim(boletim, pedido, romaneio);
        NoPasso(kRelacionarRomaneio, [&] {
            PoePedidoNoRomaneio(pedido, romaneio);
            // The commit sits inside the step so that a failure of the commit itself is also
            // reported with the step's text.
            bloco.Commit();
        });
    }
}

// The inner braces end the transaction before the flags are read again, so the screen shows what
// was stored.
void desfazPedidoRefaturamento(TelaBoletimOcorrenciaDetalhe& detalhe, double pedido) {
    {
        data::TransactionScope bloco(Banco());
        // With the marker visible, PENDENTE_REFATURAMENTO stays as it is; otherwise the bulletin
        // stops being pending in the same transaction that removes the order.
        if (!detalhe.MarcadorRefaturamentoVisivel()) {
            data::TQuery pendencia(Banco());
            pendencia.SQL.SetText(kSemPendencia);
            pendencia.ParamByName("ID_BOLETIM_OCORRENCIA_DEV").AsFloat(BoletimDaTela(detalhe));
            pendencia.ExecSQL();
        }
        // The array's order matters: the link and the items refer to the order by key, so they go
        // before its row.
        for (const char* sql : kDesfazPedido) {
            data::TQuery q(Banco());
            q.SQL.SetText(sql);
            q.ParamByName("SEQUENCIAL_PEDIDO").AsFloat(pedido);
            q.ExecSQL();
        }
        bloco.Commit();
    }
    atualizaSituacaoRefaturamento(detalhe);
}

void atualizaSituacaoRefaturamento(TelaBoletimOcorrenciaDetalhe& detalhe) {
    data::TDataSet& boletim = detalhe.MainTable();
    data::TQuery consulta(Banco());
    consulta.SQL.SetText(kSituacaoRefaturamento);
    consulta.ParamByName("ID_BOLETIM_OCORRENCIA_DEV").AsFloat(BoletimDaTela(detalhe));
    consulta.Open();
    // Field values can only be set on a record in insert or edit, so a record that is merely being
    // browsed keeps its old values, as does one whose bulletin is not found. The values go into
    // the edit buffer and are not posted here.
    if (consulta.IsEmpty() || !data::IsEditing(boletim.State())) return;
    for (const char* coluna : {"PENDENTE_REFATURAMENTO", "DESC_RAFATURAMENTO"})
        boletim.FieldByName(coluna).Value(consulta.FieldByName(coluna).Value());
}

}  // namespace pedidos
