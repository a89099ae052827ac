/*
 * Fills in, checks and cleans up an order header as the list's MainTable moves through its events.
 * LigaRegrasCabecalhoPedido puts one shared RegrasCabecalhoPedido behind those events: an insert
 * runs the defaults, a post is validated before and followed by the delivery limit or a focus
 * step, and cancel and delete tidy up dependent data. The handlers share the list's flags, mainly
 * vSelecao, and reach the open detail screen through a hook. The limit arithmetic takes its
 * business-day lookup as a function, so it touches no database itself.
 */
#include "sales/orders/regras_cabecalho_pedido.hpp"

#include <memory>

#include "core/shared/u_zavro.hpp"
#include "platform/data/field.hpp"
#include "platform/data/params.hpp"
#include "platform/data/query.hpp"
#include "platform/forms/blocks/rule_chain.hpp"
#include "platform/forms/dbctrls.hpp"
#include "platform/forms/extctrls.hpp"
#include "platform/forms/stdctrls.hpp"
#include "platform/rtl/convert.hpp"
#include "platform/rtl/exceptions.hpp"
#include "platform/rtl/strutils.hpp"
#include "sales/orders/alertas_pedido.hpp"
#include "sales/orders/origem_refaturamento.hpp"
#include "sales/orders/u_digitacao_pedido.hpp"
#include "sales/orders/validacao_cabecalho_pedido.hpp"

namespace pedidos {

namespace {

// Fallback for PadroesNovoPedido when the company's ZAVRO_VEN.PARAMETROS row names no sequence of
// its own.
constexpr const char* kSequenciaPadrao = "Zavro_Ven.SQ_Pedido";

// Both dates come from the database clock, cut to whole seconds, and both statuses start at 0.
constexpr const char* kOcorrenciaPedido = R"SQL(INSERT INTO zavro_ven.ocorrencia_pedido
  (id_ocorrencia_pedido, sequencial_pedido, codigo_empresa, data_ult_alteracao, status_pedido,
   usuario_ult_alt_pedido, status_faturamento, data_pedido)
VALUES
  (:id_ocorrencia_pedido, :sequencial_pedido, :codigo_empresa, LOCALTIMESTAMP(0), 0,
   :usuario_ult_alt_pedido, 0, LOCALTIMESTAMP(0)))SQL";

constexpr const char* kApagaReservas = "DELETE FROM zavro_mat.inutilizacao_nfe WHERE sequencial_pedido = :sequencial_pedido";

// The alias "data" is the column VencimentoProrrogadoDoServidor reads back, so the two must change
// together.
constexpr const char* kVencimentoProrrogado =
    "SELECT zavro_fin.pkg_financeiro__vencimento_prorrogado(:codigo_empresa, :data) AS data FROM dual";

double Numero(const rtl::Variant& v) { return v.is_clear() ? 0 : v.as_float(); }

// The hook may never have been set, and calling an empty std::function throws, hence the test
// first. The result holds raw pointers into the screen, so it is fetched for each event and not
// kept.
std::optional<DetalheDoCabecalho> DetalheAberto() {
    const DetalheAbertoDoCabecalho& detalhe = DetalheDoCabecalhoAberto();
    return detalhe ? detalhe() : std::nullopt;
}

void Define(data::TDataSet& pedido, const char* campo, const rtl::Variant& valor) {
    pedido.FieldByName(campo).Value(valor);
}

}  // namespace

// The hook is a function-local static, built on first use, so another unit can set it during
// start-up whatever the initialization order. It is returned by reference because the caller
// assigns to it.
DetalheAbertoDoCabecalho& DetalheDoCabecalhoAberto() {
    static DetalheAbertoDoCabecalho gancho;
    return gancho;
}

// ---------------------------------------------------------------- new order

void RegrasCabecalhoPedido::MainTableNewRecord(data::TDataSet&) {
    if (const std::optional<DetalheDoCabecalho> tela = DetalheAberto()) tela->DBEdit1->SetEnabled(true);
}

// A default that fails (a region search text that is no number) leaves no
// half-filled order behind: the insert is cancelled and the error goes on.
void RegrasCabecalhoPedido::MainTableAfterInsert(data::TDataSet& DataSet) {
    try {
        PadroesNovoPedido(DataSet);
    } catch (...) {
        // The failing step may already have ended the insert, so only a row still being edited is
        // cancelled.
        if (data::IsEditing(DataSet.State())) DataSet.Cancel();
        throw;
    }
}

// Runs once the new row exists and writes straight into its fields. The key is drawn early because
// the order number and the occurrence row reuse it; the pending-order checks come last, when the
// row has its defaults. An exception from any step reaches MainTableAfterInsert, which cancels the
// row.
void RegrasCabecalhoPedido::PadroesNovoPedido(data::TDataSet& pedido) {
    TF_DigitacaoPedido& l = lista_;
    // Writes through the pointer into the screen's own variable, so an index left from the
    // previous order does not carry over.
    if (const std::optional<DetalheDoCabecalho> tela = DetalheAberto()) *tela->vIndiceDolar = 0;
    const rtl::Variant empresa = l.ComboEmpresa->KeyValue();
    // Each company can number its orders from its own sequence; a Null here selects
    // kSequenciaPadrao.
    const rtl::Variant sequencia_empresa = U_ZAVRO::BuscaCampo("ZAVRO_VEN.PARAMETROS", "sq_pedido", "codigo_empresa", empresa);
    const std::string sequencia = sequencia_empresa.is_clear() ? std::string(kSequenciaPadrao)
                                                               : rtl::VarToStr(sequencia_empresa);
    l.vExibirQtdeNegociadaMixProduto = false;
    l.vQtdeNegociadaPorItem = false;
    const double chave = U_ZAVRO::ProximoSequencial(sequencia);
    Define(pedido, "SEQUENCIAL_PEDIDO", chave);
    Define(pedido, "CODIGO_EMPRESA", empresa);
    Define(pedido, "USUARIO_DIGITACAO", U_ZAVRO::UsuarioAtual());
    Define(pedido, "SEQUENCIAL_REGIAO_VENDA", static_cast<double>(rtl::StrToInt(l.RegVenda())));
    const std::string equipe = rtl::Trim(l.EqpVenda());
    // The team is filled in only when the list is filtered by team ("E") and one is chosen. The
    // text is trimmed first, so " 0 " counts as "0", no team.
    if (l.vFiltro_digitacao_pedido == "E" && !equipe.empty() && equipe != "0") {
        pedido.FieldByName("CODIGO_EQUIPE_VENDA").AsString(equipe);
        Define(pedido, "ID_EQUIPE_VENDA",
               U_ZAVRO::BuscaCampo("ZAVRO_VEN.EQUIPE_VENDA", "ID_EQUIPE_VENDA", "CODIGO_EQUIPE_VENDA", equipe));
        Define(pedido, "DESCRICAO_EQUIPE_VENDA", l.lbEquipeVendas->Caption());
    }
    Define(pedido, "MERCADO", "I");
    Define(pedido, "SITUACAO", "A");
    const rtl::TDateTime agora = l.DataHoraServidor();
    const rtl::TDateTime hoje = rtl::DateOf(agora);
    pedido.FieldByName("DATA_CHEGADA").AsDateTime(hoje);
    // The order's creation is shown, never stored.
    pedido.FieldByName("DATA_CRIACAO").AsDateTime(agora);
    const rtl::TDateTime data_lista = rtl::DateOf(l.Data->Date());
    // The emission day is the later of today and the list's date: with today the 10th, a list date
    // of the 12th gives the 12th, and one of the 8th gives the 10th.
    pedido.FieldByName("DATA_EMISSAO").AsDateTime(hoje >= data_lista ? hoje : data_lista);
    // FindField returns null for a column the query does not carry, so these two percentages are
    // optional.
    for (const char* percentual : {"PERCENTUAL_FATURAMENTO", "PERCENTUAL_RECEBIMENTO"})
        if (data::TField* f = pedido.FindField(percentual)) f->AsString("0");
    // The visible order number is the key itself written as text, so both come from a single draw.
    pedido.FieldByName("NUMERO_PEDIDO").AsString(data::NumberToSqlText(chave));
    Define(pedido, "ORDEM_CARREGAMENTO", 0);
    Define(pedido, "REGIAO_VENDA", l.lbRegiaoVenda->Caption());
    Define(pedido, "TIPO_FRETE", "C");
    for (const char* zero : {"DESCONTO_PROMOCIONAL", "DESCONTO_ESPECIAL", "DESCONTO_FINANCEIRO", "PEDIDO_PLATAFORMA",
                             "VALOR_FRETE", "DISTRIBUICAO_REDE", "FECHADO"})
        Define(pedido, zero, 0);
    Define(pedido, "SITUACAO_PED", "Incompleto");
    // The company query may be closed or empty; the freight mode is then Null instead of being
    // read from a row that is not there.
    Define(pedido, "CODIGO_MODALIDADE_FRETE",
           l.Q_Empresa.Active() && !l.Q_Empresa.IsEmpty() ? l.Q_Empresa.FieldByName("CODIGO_MODALIDADE_FRETE").Value()
                                                          : rtl::Variant::Null());
    Define(pedido, "COBRAR_FRETE_VENDA", 0);
    Define(pedido, "REENTREGA", 0);
    Define(pedido, "DESCRICAO_CARTAO_SITUACAO", "Aguardando geração do link.");
    // Only an order opened from origin "BO" with a positive customer key gets its customer preset;
    // otherwise the field is left untouched here.
    if (l.origem == "BO" && l.CODIGO_CLIENTE_REFATURAMENTO > 0)
        Define(pedido, "CODIGO_ENTIDADE_CLIENTE", l.CODIGO_CLIENTE_REFATURAMENTO);
    MarcaOrigemRefaturamento(l.origem, pedido);
    // Every number drawn is recorded at once, on its own: the row stays when
    // the order is abandoned.
    if (l.v_controla_numeracao_pedido == 1) {
        // The row has a key from its own sequence and carries the order's key as a plain value,
        // since the order itself is not posted yet.
        data::TQuery ocorrencia;
        ocorrencia.SQL.SetText(kOcorrenciaPedido);
        ocorrencia.ParamByName("id_ocorrencia_pedido").AsFloat(U_ZAVRO::ProximoSequencial("ZAVRO_VEN.SQ_OCORRENCIA_PEDIDO"));
        ocorrencia.ParamByName("sequencial_pedido").AsFloat(chave);
        ocorrencia.ParamByName("codigo_empresa").Value(empresa);
        ocorrencia.ParamByName("usuario_ult_alt_pedido").AsString(U_ZAVRO::UsuarioAtual());
        ocorrencia.ExecSQL();
    }
    // Numero turns a missing company into 0 for both checks.
    verificaPedidoPedentes(l.MainTable.Database(), l.Q_Parametros, Numero(empresa));
    verificaPedidoEntregaFutura(l.MainTable.Database(), l.Q_Parametros, Numero(empresa));
}

// ---------------------------------------------------------------- edit and post

void RegrasCabecalhoPedido::MainTableBeforeEdit(data::TDataSet&) { lista_.vSelecao = false; }

// Runs before the row is written, so an exception from the validation keeps the post from
// happening.
void RegrasCabecalhoPedido::MainTableBeforePost(data::TDataSet& DataSet) { ValidaCabecalhoPedido(lista_, DataSet); }

// vSelecao skips the handling of a single post: it is cleared as it is seen, so the next post gets
// the full treatment. validarGravacaoPedido also skips it but is left as it was.
void RegrasCabecalhoPedido::MainTableAfterPost(data::TDataSet& DataSet) {
    if (lista_.vSelecao) {
        lista_.vSelecao = false;
        return;
    }
    if (!lista_.validarGravacaoPedido) return;
    // The qualified name calls the base form's handler directly, without virtual dispatch.
    lista_.formularios::TF_EntryGrid5::MainTableAfterPost(DataSet);
    if (const std::optional<DetalheDoCabecalho> tela = DetalheAberto()) {
        // The saved order keeps its price table; the edit rules open it
        // again while the order has no items.
        tela->DBEdit5->SetEnabled(false);
        tela->DBEdit5->Color = forms::clBtnFace;
        tela->B_TabelaPreco->SetEnabled(false);
        // CheckBox1 decides what follows the save: ticked, the delivery date is tested and the
        // focus is left alone; unticked, the focus moves and no limit is tested.
        if (tela->CheckBox1->Checked())
            VerificaLimiteEntrega(DataSet);
        else
            FocaDepoisDeGravar(*tela);
    }
    lista_.vSelecao = false;
}

// Accepts a delivery date from the emission day up to the limit, both included. Emitted on the
// 10th with 3 calendar days, the 10th to the 13th pass, while the 9th and the 14th are refused
// with the same message. A missing number of days counts as 0, which allows only the emission day,
// and a missing kind counts as "C", calendar days.
void RegrasCabecalhoPedido::VerificaLimiteEntrega(data::TDataSet& pedido) {
    const data::TQuery& parametros = lista_.Q_Parametros;
    const data::TField& dias_campo = parametros.FieldByName("dias_maximo_entrega");
    const data::TField& tipo_campo = parametros.FieldByName("tipo_dias_maximo_entrega");
    const int dias = dias_campo.IsNull() ? 0 : static_cast<int>(dias_campo.AsInteger());
    const std::string tipo = tipo_campo.IsNull() ? std::string("C") : tipo_campo.AsString();
    const rtl::TDateTime emissao = pedido.FieldByName("DATA_EMISSAO").AsDateTime();
    const data::TField& entrega_campo = pedido.FieldByName("DATA_ENTREGA");
    // No delivery date reads as day zero: always before the emission.
    const rtl::TDateTime entrega = entrega_campo.IsNull() ? 0 : entrega_campo.AsDateTime();
    const rtl::TDateTime limite = LimiteDataEntrega(emissao, dias, tipo, pedido.FieldByName("CODIGO_EMPRESA").AsFloat(),
                                                    VencimentoProrrogadoDoServidor());
    if (entrega <= limite && emissao <= entrega) return;
    forms::rules::Enforce(forms::rules::Error(MensagemLimiteEntrega(dias_campo.AsString(), tipo == "U")),
                          "MainTableAfterPost", "limite da data de entrega");
}

// Each fallback is tried only when the attempt before it throws an rtl::Exception. If DBEdit1
// merely reports that it cannot take the focus, nothing else is tried.
void RegrasCabecalhoPedido::FocaDepoisDeGravar(const DetalheDoCabecalho& tela) {
    try {
        if (tela.DBEdit1->CanFocus()) tela.DBEdit1->SetFocus();
    } catch (const rtl::Exception&) {
        try {
            tela.dbEquipeVenda->SetFocus();
        } catch (const rtl::Exception&) {
            try {
                tela.Panel_AgenteCliente->SetFocus();
            } catch (const rtl::Exception&) {
                try {
                    tela.PageControl1->SetFocus();
                } catch (const rtl::Exception&) {
                    // Nowhere to go: the focus stays.
                }
            }
        }
    }
}

// ---------------------------------------------------------------- cancel, delete, scroll, open

void RegrasCabecalhoPedido::MainTableAfterCancel(data::TDataSet&) {
    // The notes are edited in a query of their own, so cancelling the header does not undo them; a
    // closed query has nothing to cancel.
    if (lista_.Q_Observacoes.Active()) lista_.Q_Observacoes.Cancel();
}

// Done before the delete because the current row still supplies the order's key; afterwards the
// table stands on another row.
void RegrasCabecalhoPedido::MainTableBeforeDelete(data::TDataSet& DataSet) {
    data::TQuery apaga;
    apaga.SQL.SetText(kApagaReservas);
    apaga.ParamByName("sequencial_pedido").AsFloat(DataSet.FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
    apaga.ExecSQL();
}

// Does nothing, but being bound it takes the place of any earlier AfterScroll handler.
void RegrasCabecalhoPedido::MainTableAfterScroll(data::TDataSet&) {}

void RegrasCabecalhoPedido::MainTableAfterOpen(data::TDataSet& DataSet) {
    // The list's handler goes first, so the formats below win over any it sets for the same
    // fields.
    lista_.MainTableAfterOpen(DataSet);
    const auto formato = [&DataSet](const char* campo, const char* texto) {
        if (data::TField* f = DataSet.FindField(campo)) f->DisplayFormat = texto;
    };
    // Six decimals here against two for the other amounts, so a small promotional discount such as
    // 0.125 is not shown rounded.
    formato("DESCONTO_PROMOCIONAL", ",0.000000");
    formato("DESCONTO_ESPECIAL", ",0.00");
    formato("DESCONTO_FINANCEIRO", ",0.00");
    formato("VALOR_FRETE", ",0.00");
}

// ---------------------------------------------------------------- binding

void LigaRegrasCabecalhoPedido(TF_DigitacaoPedido& lista) {
    // Each handler holds a copy of this shared pointer, so the rules live as long as one of them
    // is bound; binding again replaces all of them and frees the old object. The rules refer to
    // the list without owning it, so it must outlive them.
    auto regras = std::make_shared<RegrasCabecalhoPedido>(lista);
    data::TQuery& t = lista.MainTable;
    // The outer lambda borrows regras only during this call, but the handler it returns must copy
    // the pointer, as it runs long after this function has ended.
    const auto liga = [&regras](void (RegrasCabecalhoPedido::*metodo)(data::TDataSet&)) {
        return [regras, metodo](data::TDataSet& ds) { ((*regras).*metodo)(ds); };
    };
    t.OnNewRecord = liga(&RegrasCabecalhoPedido::MainTableNewRecord);
    t.AfterInsert = liga(&RegrasCabecalhoPedido::MainTableAfterInsert);
    t.BeforeEdit = liga(&RegrasCabecalhoPedido::MainTableBeforeEdit);
    t.BeforePost = liga(&RegrasCabecalhoPedido::MainTableBeforePost);
    t.AfterPost = liga(&RegrasCabecalhoPedido::MainTableAfterPost);
    t.AfterCancel = liga(&RegrasCabecalhoPedido::MainTableAfterCancel);
    t.BeforeDelete = liga(&RegrasCabecalhoPedido::MainTableBeforeDelete);
    t.AfterScroll = liga(&RegrasCabecalhoPedido::MainTableAfterScroll);
    t.AfterOpen = liga(&RegrasCabecalhoPedido::MainTableAfterOpen);
}

// ---------------------------------------------------------------- delivery limit

VencimentoProrrogado VencimentoProrrogadoDoServidor() {
    // Every call opens a query of its own, so a limit of 5 business days costs five round trips.
    return [](double CodigoEmpresa, rtl::TDateTime Data) {
        data::TQuery q;
        q.SQL.SetText(kVencimentoProrrogado);
        q.ParamByName("codigo_empresa").AsFloat(CodigoEmpresa);
        q.ParamByName("data").AsDateTime(Data);
        q.Open();
        return q.FieldByName("data").AsDateTime();
    };
}

// The lookup is called only for kind "U" with a positive Dias; any other kind counts calendar
// days.
rtl::TDateTime LimiteDataEntrega(rtl::TDateTime Emissao, int Dias, const std::string& Tipo, double CodigoEmpresa,
                                 const VencimentoProrrogado& vencimento) {
    if (Dias <= 0) return Emissao;
    if (Tipo != "U") return rtl::IncDay(Emissao, Dias);
    rtl::TDateTime limite = Emissao;
    // Each step starts from the previous result, so days off are skipped and not counted. With
    // weekends off, 2 days from a Friday go to Saturday, moved to Monday, and then to Tuesday;
    // adding 2 days at once would stop at Monday.
    for (int dia = 0; dia < Dias; ++dia) limite = vencimento(CodigoEmpresa, rtl::IncDay(limite, 1));
    return limite;
}

std::string MensagemLimiteEntrega(const std::string& Dias, bool Uteis) {
    return "Data de Entrega ultrapassou o limite permitido de " + Dias + " dias" + (Uteis ? " úteis" : "") +
           "! Verificar o Parametro \"Dias Máximo Entrega\" nos cadastro de Parametro Comercial!";
}

}  // namespace pedidos
