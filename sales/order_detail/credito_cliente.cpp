// The credit figures of the order detail, the three limit tests the order's
// changes answer to, the maximum unit price and the manual refresh.
#include "sales/order_detail/credito_cliente.hpp"

#include <chrono>
#include <exception>
#include <thread>
#include <vector>

#include "core/shared/rotinas.hpp"
#include "core/shared/u_zavro.hpp"
#include "platform/data/errors.hpp"
#include "platform/data/field.hpp"
#include "platform/data/params.hpp"
#include "platform/forms/application.hpp"
#include "platform/forms/blocks/rule_chain.hpp"
#include "platform/forms/dialogs.hpp"
#include "platform/rtl/format.hpp"
#include "platform/rtl/strutils.hpp"
#include "sales/order_detail/sql_credito_cliente.hpp"
#include "sales/order_detail/u_digitacao_pedido_detalhe.hpp"
#include "sales/orders/u_digitacao_pedido.hpp"

namespace pedidos {

namespace sqlc = sql_credito_cliente;

// ---------------------------------------------------------------- rules

namespace credito {

// The order limit of VALOR_LIMITE_PEDIDO wins when positive, and the rede one steps in only when
// it is exactly 0. So (300, 500) gives 300, (0, 500) gives 500 and (-1, 500) gives 0. The tests
// below take 0 as "no limit".
double LimitePorPedido(double limitePedido, double limitePedidoRede) {
    if (limitePedido > 0) return limitePedido;
    if (limitePedido == 0 && limitePedidoRede > 0) return limitePedidoRede;
    return 0;
}

// Both the category and the customer must ask for blocking. The comparison is strict: a pending
// value equal to the available credit still passes.
bool UltrapassaCredito(bool categoriaBloqueia, bool clienteBloqueia, double valorPendente, double disponivel) {
    return categoriaBloqueia && clienteBloqueia && valorPendente > disponivel;
}

// With a limit of 1000 and an order total of 900, a pending 100 passes and 101 is over. A limit of
// 0 is never exceeded.
bool UltrapassaPedido(double limite, double totalPedido, double valorPendente) {
    return limite > 0 && totalPedido + valorPendente > limite;
}

bool UltrapassaDia(double limite, double pedidosDia, double totalPedido, double valorPendente) {
    // Without a positive limit nothing is over. Otherwise, with a limit of 1000, 700 in the day's
    // other orders, a total of 200 and a pending 150, the test is 350 > 300 and the day is
    // exceeded.
    if (!(limite > 0)) return false;
    // The day's other orders take their room first; once they reach the
    // limit there is no room left, and the order's value is over it.
    return totalPedido + valorPendente > limite - pedidosDia;
}

// Decides in steps: a zero price or a campaign item gives the default decision, and so does a
// price within the maximum. Above it, a released price may still admit the value; only then is the
// choice between approval and refusal made, together with the ceiling to show the user.
DecisaoPrecoMaximo AvaliaPrecoMaximo(double valorUnitario, double precoLiberado, double precoMaximo, bool campanhaFifo,
                                     bool necessitaAprovacao, const std::string& calculoFaturamento) {
    if (valorUnitario == 0 || campanhaFifo) return {};
    // Every price is compared after rounding to four decimals, so digits beyond the fourth never
    // put a price over its ceiling.
    const auto r4 = [](double v) { return Rotinas::ArredondaDecimais(4, v); };
    const double preco = r4(valorUnitario);
    if (!(preco > r4(precoMaximo))) return {};
    double teto = r4(precoMaximo);
    // The released price counts only once the maximum is exceeded. With a maximum of 10 and a
    // released price of 12, a price of 11 is accepted, while 13 goes on with 12 as the ceiling, so
    // the message quotes the released price and not the maximum.
    if (r4(precoLiberado) > 0) {
        if (!(preco > r4(precoLiberado))) return {};
        teto = r4(precoLiberado);
    }
    // The excess goes to approval only if the category needs it and the billing calculation is
    // this one; with either missing the price is refused.
    const bool aprovacao = necessitaAprovacao && calculoFaturamento == "METODO_O";
    return {aprovacao ? PrecoMaximo::AceitoParaAprovacao : PrecoMaximo::Recusado, teto};
}

// Shows the ceiling with four decimals, the same precision the comparison used. The approval
// sentence is added only for a price accepted on that condition.
std::string MensagemPrecoMaximo(const DecisaoPrecoMaximo& decisao) {
    std::string texto = "O valor máximo permitido é de R$ " +
                        rtl::FloatToStrF(decisao.teto, rtl::FloatFormat::Number, 12, 4);
    if (decisao.resultado == PrecoMaximo::AceitoParaAprovacao) texto += ". O Pedido será enviado para Aprovação!";
    return texto;
}

// Runs the attempt until it answers true or the maximum is used up, and returns how many were
// made. An answer of false is tried again at once; only an exception is followed by the wait.
// Reaching the maximum does not say whether the last attempt succeeded, and errors other than a
// lost connection do not reach the caller.
int AtualizaHistoricoComTentativas(const std::function<bool()>& tentativa, const std::function<void(int)>& espera) {
    int feitas = 0;
    while (feitas < kTentativasAtualizacao) {
        ++feitas;
        try {
            if (tentativa()) break;
        } catch (const data::EDBEngineError& e) {
            // Another attempt over a lost connection is pointless, so this error leaves the loop
            // at once. This handler has to stand before the general one, which would otherwise
            // swallow it.
            if (e.ConnectionLost()) throw;
            espera(kEsperaEntreTentativasMs);
        } catch (const std::exception&) {
            espera(kEsperaEntreTentativasMs);
        }
    }
    return feitas;
}

// Hands out a reference to the one shared wait function, so assigning to it changes the wait of
// every later refresh in the process. The default blocks the calling thread.
std::function<void(int)>& EsperaEntreTentativas() {
    static std::function<void(int)> espera = [](int ms) {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    };
    return espera;
}

AlturasSituacao CalculaAlturasSituacao(bool botaoVisivel, int alturaBotao, bool pagamentoVisivel, int alturaPagamento,
                                       bool vencimentosVisivel) {
    AlturasSituacao a;
    // The due-dates panel gives up the height of a hidden button: with a button 25 high it is 35
    // when the button shows and 10 when it does not.
    a.vencimentos = botaoVisivel ? 35 : 35 - alturaBotao;
    a.situacao = 116;
    // The group grows only by what is visible. A payment panel 40 high and a due-dates panel of 35
    // give 168 + 40 + 35 = 243; with both hidden it stays at 168.
    a.grupo = 168 + (pagamentoVisivel ? alturaPagamento : 0) + (vencimentosVisivel ? a.vencimentos : 0);
    return a;
}

}  // namespace credito

// ---------------------------------------------------------------- the screen

namespace {

// The order header: the list's MainTable, which the screen edits.
data::TDataSet& Cabecalho(TF_DigitacaoPedidoDetalhe& tela) {
    // The screen's own pointer comes first; while it is null the list's table is used, so callers
    // need no null check.
    if (tela.MainTable != nullptr) return *tela.MainTable;
    return tela.Lista().MainTable;
}

// A column of the current row; 0 for a null, a missing column or a closed
// dataset (a closed credit record reads as zeros).
double Numero(const data::TDataSet& d, const char* coluna) {
    // Unlike the reader of the same name in campos_item_pedido.hpp, this one lets a conversion
    // error through to the caller.
    if (!d.Active()) return 0;
    const data::TField* campo = d.FindField(coluna);
    return campo == nullptr || campo->IsNull() ? 0.0 : campo->AsFloat();
}

std::string Texto(const data::TDataSet& d, const char* coluna) {
    if (!d.Active()) return {};
    const data::TField* campo = d.FindField(coluna);
    return campo == nullptr ? std::string() : campo->AsString();
}

// An unset value counts as not replicated, so the screen then works with the live figures.
bool Replicado(const TF_DigitacaoPedidoDetalhe& tela) {
    const rtl::Variant& v = tela.vUtilizaLimiteCreditoRpl;
    return !v.is_clear() && v.as_float() == 1;
}

// Orders with this charge type pass the credit test and the per-order test before any figure is
// read.
bool PagamentoCartao(TF_DigitacaoPedidoDetalhe& tela) {
    return Texto(Cabecalho(tela), "TIPO_ESPECIE_COBRANCA") == "CT";
}

// Binds the category the header holds now, so a category changed since the last opening is the one
// tested.
void ReabreCategoria(TF_DigitacaoPedidoDetalhe& tela) {
    tela.Q_Categoria.Close();
    tela.Q_Categoria.ParamByName("SEQUENCIAL_CATEGORIA_PEDIDO")
        .Value(Cabecalho(tela).FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").Value());
    tela.Q_Categoria.Open();
}

// A lost connection is no error the limit tests may hide.
void RelancaConexaoPerdida(const std::exception& e) {
    // The bare throw passes on the exception being handled, with its original type. This function
    // may therefore be called only from inside a catch block; elsewhere it would terminate the
    // program.
    if (const auto* banco = dynamic_cast<const data::EDBEngineError*>(&e); banco != nullptr && banco->ConnectionLost())
        throw;
}

// One refresh attempt in a transaction of its own, committed whatever the
// server answered. Inside a transaction someone else began (a save that
// tests the limits) the attempt is a savepoint instead: it neither commits
// that work early nor spoils it when it fails.
bool TentativaAtualizacao(data::TStoredProc& proc) {
    data::TDatabase& banco = proc.Database();
    // Asked before anything is started, because the answer also decides below between commit and
    // release, and between full rollback and rollback to the savepoint.
    const bool propria = !banco.InTransaction();
    if (propria)
        banco.StartTransaction();
    else
        banco.ExecuteDirect("SAVEPOINT atualiza_hist_credito");
    bool atualizou = false;
    try {
        // The parameter goes in and out: without this reset, a 1 left by an earlier call could be
        // read as this attempt's success.
        proc.ParamByName("P_ATUALIZOU").AsFloat(0);
        proc.ExecProc();
        atualizou = proc.ParamByName("P_ATUALIZOU").AsFloat() == 1;
    } catch (...) {
        // A failing rollback must not replace the error that caused it, so its own exception is
        // dropped and the throw below passes on the original one.
        try {
            if (propria)
                banco.Rollback();
            else
                banco.ExecuteDirect("ROLLBACK TO SAVEPOINT atualiza_hist_credito");
        } catch (const std::exception&) {
        }
        throw;
    }
    if (propria)
        banco.Commit();
    else
        banco.ExecuteDirect("RELEASE SAVEPOINT atualiza_hist_credito");
    return atualizou;
}

// Needs Q_Cliente open on a row, since the customer code comes from there; CarregaCreditoCliente
// makes sure of that before calling. An attempt that keeps failing is not reported, except for a
// lost connection.
void AtualizaHistoricoCredito(TF_DigitacaoPedidoDetalhe& tela) {
    data::TStoredProc& proc = tela.prcAtualizaHistCreditoCliente;
    // The procedure object belongs to the screen and is used again, so its name and parameters are
    // set up on the first call only.
    if (proc.Params.Count() == 0) {
        proc.StoredProcName = sqlc::kAtualizaHistCreditoCliente;
        proc.Params.CreateParam("P_CODIGO_CLIENTE", data::ParamType::Input, data::FieldType::Float);
        proc.Params.CreateParam("P_ATUALIZOU", data::ParamType::InputOutput, data::FieldType::Float);
        proc.Params.CreateParam("P_EMPRESA_LOCAL", data::ParamType::Input, data::FieldType::Float);
    }
    proc.ParamByName("P_CODIGO_CLIENTE").Value(tela.Q_Cliente.FieldByName("CODIGO_CLIENTE").Value());
    proc.ParamByName("P_EMPRESA_LOCAL").Value(Cabecalho(tela).FieldByName("CODIGO_EMPRESA").Value());
    credito::AtualizaHistoricoComTentativas([&proc] { return TentativaAtualizacao(proc); },
                                            credito::EsperaEntreTentativas());
}

// The money columns that Q_Credito_ClienteAfterOpen formats; one the opened query lacks is skipped
// there.
const char* const kColunasValor[] = {
    "VALOR_LIMITE_PEDIDO_REDE", "VALOR_LIMITE_PEDIDO",     "VALOR_DEBITO_TOTAL",
    "VALOR_CREDITO_TOTAL",      "VALOR_DISPONIVEL",        "VALOR_DISPONIVEL_EXIBICAO",
    "VALOR_DEBITO_FINANCEIRO",  "VALOR_TOLERANCIA_CTG",    "VALOR_DEBITO_PEDIDOS_PENDENTES",
    "VALOR_DEBITO_PED_EXIBICAO"};

}  // namespace

// Q_CreditoCliente and Q_CreditoClienteRPL serve here as holders of SQL text:
// CarregaCreditoCliente copies one of them into Q_Credito_Cliente, the query it opens. This must
// therefore run before the first load.
void PreparaCreditoCliente(TF_DigitacaoPedidoDetalhe& tela) {
    tela.Q_CreditoCliente.Name = "Q_CreditoCliente";
    tela.Q_CreditoCliente.SQL.SetText(sqlc::Q_CreditoCliente());
    tela.Q_CreditoClienteRPL.Name = "Q_CreditoClienteRPL";
    tela.Q_CreditoClienteRPL.SQL.SetText(sqlc::Q_CreditoClienteRPL());
    tela.Q_Pedidos_Dia.Name = "Q_Pedidos_Dia";
    tela.Q_Pedidos_Dia.SQL.SetText(sqlc::Q_Pedidos_Dia());
    tela.Q_LogoAnaliseCredito.Name = "Q_LogoAnaliseCredito";
    tela.Q_LogoAnaliseCredito.SQL.SetText(sqlc::Q_LogoAnaliseCredito());
    // A category query that already has its text keeps it.
    if (tela.Q_Categoria.SQL.Text().empty()) tela.Q_Categoria.SQL.SetText(sqlc::Q_Categoria());
    tela.Q_Credito_Cliente.AfterOpen = [&tela](data::TDataSet& d) { tela.Q_Credito_ClienteAfterOpen(d); };
}

// Reads the customer and then the credit record, whose opening triggers Q_Credito_ClienteAfterOpen
// and so the colours and buttons. Replicated figures are first refreshed by the stored procedure,
// at most once until vExecutouAtualizacaoLimiteCredCliente is cleared again.
void TF_DigitacaoPedidoDetalhe::CarregaCreditoCliente() {
    AjustaPainelSituacaoCliente();
    data::TDataSet& cab = Cabecalho(*this);
    // Closed before the customer is looked up: if none is found, the function returns with the
    // credit closed and its figures read as 0 instead of showing the previous customer's.
    Q_Credito_Cliente.Close();
    Q_Cliente.Close();
    Q_Cliente.ParamByName("CODIGO_ENTIDADE").Value(cab.FieldByName("CODIGO_ENTIDADE_CLIENTE").Value());
    Q_Cliente.ParamByName("CODIGO_EMPRESA").Value(cab.FieldByName("CODIGO_EMPRESA").Value());
    Q_Cliente.Open();
    if (Q_Cliente.IsEmpty()) return;

    // A failed refresh still shows the figures at hand; its error then
    // reaches the caller.
    std::exception_ptr erro;
    try {
        if (!Replicado(*this)) {
            Q_Credito_Cliente.SQL.SetText(Q_CreditoCliente.SQL.Text());
        } else {
            Q_Credito_Cliente.SQL.SetText(Q_CreditoClienteRPL.SQL.Text());
            if (!vExecutouAtualizacaoLimiteCredCliente &&
                !rtl::Trim(cab.FieldByName("CODIGO_ENTIDADE_CLIENTE").AsString()).empty()) {
                // The destructor sets the flag even when the refresh throws, so a failing refresh
                // is not repeated, with its waits, on every later load.
                struct Executou {
                    bool& marca;
                    ~Executou() { marca = true; }
                } executou{vExecutouAtualizacaoLimiteCredCliente};
                AtualizaHistoricoCredito(*this);
            }
        }
    } catch (...) {
        erro = std::current_exception();
    }
    Q_Credito_Cliente.ParamByName("CODIGO_CLIENTE").Value(Q_Cliente.FieldByName("CODIGO_CLIENTE").Value());
    // The parameter is bound only where the chosen SQL text has it; the others below are bound
    // without asking.
    if (Q_Credito_Cliente.HasParam("SEQUENCIAL_PEDIDO")) {
        data::TParam& pedido = Q_Credito_Cliente.ParamByName("SEQUENCIAL_PEDIDO");
        pedido.DataType = data::FieldType::Float;
        pedido.Value(cab.FieldByName("SEQUENCIAL_PEDIDO").Value());
    }
    Q_Credito_Cliente.ParamByName("DATA_ENTREGA").DataType = data::FieldType::DateTime;
    Q_Credito_Cliente.ParamByName("DATA_ENTREGA").Value(cab.FieldByName("DATA_ENTREGA").Value());
    for (const char* coluna : {"SEQUENCIAL_CONDICAO_PAGAMENTO", "CODIGO_EMPRESA", "SEQUENCIAL_CATEGORIA_PEDIDO"})
        Q_Credito_Cliente.ParamByName(coluna).Value(cab.FieldByName(coluna).Value());
    Q_Credito_Cliente.Open();
    // Thrown only after the query is open, so the figures are already on the screen when the
    // caller sees the error.
    if (erro) std::rethrow_exception(erro);
}

// Compares the pending value with the available credit. Errors while loading the figures reach the
// caller here, unlike in the two tests that follow.
bool TF_DigitacaoPedidoDetalhe::UltrapassouLimiteCredito(double valorPendente, bool atualizaItem) {
    if (PagamentoCartao(*this)) return false;
    // Live figures are read again for every test; replicated ones are kept.
    if (!Q_Credito_Cliente.Active() || !Replicado(*this)) CarregaCreditoCliente();
    const double disponivel = Numero(Q_Credito_Cliente, "VALOR_DISPONIVEL");
    // Notes the available credit on the current item and leaves the item query in edit state;
    // nothing is posted here.
    if (atualizaItem) {
        Q_Item_Pedido.Edit();
        Q_Item_Pedido.FieldByName("LIMITE_CREDITO_CLIENTE").AsFloat(disponivel);
    }
    ReabreCategoria(*this);
    return credito::UltrapassaCredito(Numero(Q_Categoria, "BLOQUEIO_POR_LIMITE") == 1,
                                      Numero(Q_Credito_Cliente, "BLOQUEIO_LIMITE_CLIENTE") == 1, valorPendente,
                                      disponivel);
}

// Adds the pending value to the header's total and tests the sum against the order limit. Figures
// already open are used as they are.
bool TF_DigitacaoPedidoDetalhe::UltrapassouLimitePedido(double valorPendente) {
    if (PagamentoCartao(*this)) return false;
    double limite = 0;
    try {
        if (!Q_Credito_Cliente.Active()) CarregaCreditoCliente();
        limite = credito::LimitePorPedido(Numero(Q_Credito_Cliente, "VALOR_LIMITE_PEDIDO"),
                                          Numero(Q_Credito_Cliente, "VALOR_LIMITE_PEDIDO_REDE"));
    } catch (const std::exception& e) {
        // Any error but a lost connection leaves the limit at 0, and with that the test answers
        // "not exceeded".
        RelancaConexaoPerdida(e);
        limite = 0;
    }
    return credito::UltrapassaPedido(limite, Numero(Cabecalho(*this), "VALOR_TOTAL"), valorPendente);
}

// Weighs the order together with the customer's other orders of the same day against the same
// limit as the per-order test.
bool TF_DigitacaoPedidoDetalhe::UltrapassouLimiteDia(double valorPendente) {
    data::TDataSet& cab = Cabecalho(*this);
    double limite = 0;
    double dia = 0;
    try {
        Q_Pedidos_Dia.Close();
        Q_Pedidos_Dia.ParamByName("P_CODIGO_CLIENTE").AsFloat(Numero(Q_Cliente, "CODIGO_CLIENTE"));
        Q_Pedidos_Dia.ParamByName("P_SEQUENCIAL_PEDIDO").AsFloat(Numero(cab, "SEQUENCIAL_PEDIDO"));
        // The time of day is cut off, so the query receives the plain issue date.
        Q_Pedidos_Dia.ParamByName("P_DATA_EMISSAO").AsDateTime(rtl::DateOf(Numero(cab, "DATA_EMISSAO")));
        Q_Pedidos_Dia.ParamByName("LIMITE_REDE").AsFloat(Numero(Q_Credito_Cliente, "VALOR_LIMITE_PEDIDO_REDE"));
        Q_Pedidos_Dia.Open();
        if (!Q_Credito_Cliente.Active()) CarregaCreditoCliente();
        limite = credito::LimitePorPedido(Numero(Q_Credito_Cliente, "VALOR_LIMITE_PEDIDO"),
                                          Numero(Q_Credito_Cliente, "VALOR_LIMITE_PEDIDO_REDE"));
        dia = Numero(Q_Pedidos_Dia, "VALOR_TOTAL");
    } catch (const std::exception& e) {
        RelancaConexaoPerdida(e);
        // Reset together, so that no limit from a half-finished read takes part in the decision.
        limite = 0;
        dia = 0;
    }
    return credito::UltrapassaDia(limite, dia, Numero(cab, "VALOR_TOTAL"), valorPendente);
}

// Checks the unit price against the maximum and reports the outcome; the second argument is not
// used. Beyond the check it refreshes the member necessitaAprovacao.
void TF_DigitacaoPedidoDetalhe::ValidaPrecoMaximo(double valorUnitario, double, double precoLiberado,
                                                  double precoMaximo) {
    ReabreCategoria(*this);
    // The flag reads "S" here; the table's own 1 means the same.
    const std::string aprovacao = Q_Categoria.IsEmpty() ? std::string() : Texto(Q_Categoria, "NECESSITA_APROVACAO");
    necessitaAprovacao = aprovacao == "S" || aprovacao == "1";
    const bool campanhaFifo = Numero(Q_Item_Pedido, "ID_CAMPANHA_FIFO") != 0;
    // Comes after the assignment above, so necessitaAprovacao matches the category even when the
    // price itself is not tested.
    if (valorUnitario == 0 || campanhaFifo) return;
    // The billing setting matters only for a category that needs approval, so it is read only
    // then.
    const credito::DecisaoPrecoMaximo decisao = credito::AvaliaPrecoMaximo(
        valorUnitario, precoLiberado, precoMaximo, campanhaFifo, necessitaAprovacao,
        necessitaAprovacao ? rtl::VarToStr(U_ZAVRO::LeConfiguracao("CALCULO_FATURAMENTO")) : std::string());
    switch (decisao.resultado) {
    case credito::PrecoMaximo::Aceito:
        return;
    case credito::PrecoMaximo::AceitoParaAprovacao:
        forms::MessageDlg(credito::MensagemPrecoMaximo(decisao), forms::mtWarning, {forms::mbOK});
        return;
    // Only a refusal goes through the rule chain; an approval case merely warns and returns
    // normally.
    case credito::PrecoMaximo::Recusado:
        forms::rules::Enforce(forms::rules::Warning(credito::MensagemPrecoMaximo(decisao)), "ValidaPrecoMaximo",
                              "preço máximo");
    }
}

// Runs after each opening of the credit record and brings formats, colours, logo and buttons in
// line with it. The outside-analysis case is settled first and returns early, so the
// request-button query is not run for it.
void TF_DigitacaoPedidoDetalhe::Q_Credito_ClienteAfterOpen(data::TDataSet& DataSet) {
    for (const char* coluna : kColunasValor)
        if (data::TField* campo = DataSet.FindField(coluna)) campo->DisplayFormat = "#,###,###,##0.00";
    // The controls showed the figures when the record opened: show them again
    // in the format.
    DataSet.DisableControls();
    DataSet.EnableControls();
    // Red when the column is 0, null or missing.
    dbObsAtualizacaoLimiteCredito->Font.Color =
        Numero(DataSet, "SITUACAO_ATUALIZACAO") != 0 ? forms::clBlack : forms::clRed;
    // An available credit of exactly 0 is already red; both balance fields share the colour
    // because either may be the visible one.
    const forms::TColor saldo = Numero(DataSet, "VALOR_DISPONIVEL") > 0 ? forms::clNavy : forms::clRed;
    dbSaldoC->Font.Color = saldo;
    dbSaldoR->Font.Color = saldo;

    // A customer analysed by an outside service shows its logo; credit is
    // neither refreshed nor requested here.
    if (Numero(DataSet, "FORMA_ANALISE_CREDITO") == 2) {
        pnlLogoAnaliseCredito->SetVisible(true);
        dbObsAtualizacaoLimiteCredito->SetVisible(false);
        btnAtualizaLimiteCredito->SetVisible(false);
        B_SolicitaCredito->SetVisible(false);
        Q_LogoAnaliseCredito.Close();
        Q_LogoAnaliseCredito.ParamByName("CODIGO_CLIENTE").Value(DataSet.FieldByName("CODIGO_CLIENTE").Value());
        Q_LogoAnaliseCredito.Open();
        const std::string logo = Texto(Q_LogoAnaliseCredito, "SUPPLIER_LOGOTIPO");
        // The column's bytes are copied unchanged into the picture. An empty column gives an empty
        // picture, so the previous customer's logo does not remain.
        imgLogoAnaliseCredito->Picture = std::vector<unsigned char>(logo.begin(), logo.end());
        return;
    }
    pnlLogoAnaliseCredito->SetVisible(false);
    Q_LogoAnaliseCredito.Close();
    // Only replicated figures can be refreshed by hand, so only then are the note and the button
    // shown again; otherwise their visibility is left untouched.
    if (Replicado(*this)) {
        dbObsAtualizacaoLimiteCredito->SetVisible(true);
        btnAtualizaLimiteCredito->SetVisible(true);
    }
    Q_ValidaBotaoSolicitaCredito.Close();
    Q_ValidaBotaoSolicitaCredito.ParamByName("CODIGO_EMPRESA").Value(U_ZAVRO::EmpresaAtual());
    Q_ValidaBotaoSolicitaCredito.Open();
    // Without a row for the company the button is both hidden and disabled. With one, two separate
    // columns decide, so it can be visible yet disabled.
    const bool linha = !Q_ValidaBotaoSolicitaCredito.IsEmpty();
    B_SolicitaCredito->SetVisible(linha && Numero(Q_ValidaBotaoSolicitaCredito, "ATIVAR_CONTROLE_ANALI_CREDITO") == 1);
    B_SolicitaCredito->SetEnabled(linha && Numero(Q_ValidaBotaoSolicitaCredito, "SOLICITAR_CREDITO") == 1);
}

// Switches between the head-office fields and the customer's own. The head office counts only if
// the customer has its tax id and is not marked to ignore that limit.
void TF_DigitacaoPedidoDetalhe::ExibeLimitesMatriz() {
    // A blank head-office tax id is none (the ERP's server stores no empty
    // texts).
    const bool matriz = !rtl::Trim(Texto(Q_Cliente, "CGC_MATRIZ")).empty() &&
                        Numero(Q_Cliente, "IGNORAR_LIMITE_CREDITO_MATRIZ") != 1;
    // This list and the next get opposite values, so the two sets never show together; a control
    // added to one set belongs in its list.
    for (forms::TControl* rede :
         {dbLimitePedidoR, dbLimiteCreditoR, dbTolLimiteCreditoR, dbDebitoR, dbSaldoR, dbPedPendenteR})
        rede->SetVisible(matriz);
    for (forms::TControl* proprio : {dbLimiteCreditoC, dbTolLimiteCreditoC, dbSaldoC, dbLimitePedidoC, dbPedPendenteC})
        proprio->SetVisible(!matriz);
    if (matriz) {
        // An order that came from another one cannot change the distribution box; its tick is left
        // as it is.
        ckbDistribuicaoRede->SetEnabled(Cabecalho(*this).FieldByName("SEQUENCIAL_PEDIDO_ORIGEM").IsNull());
    } else {
        // Unticked as well as disabled, since the user could not clear a leftover tick in a
        // disabled box.
        ckbDistribuicaoRede->SetChecked(false);
        ckbDistribuicaoRede->SetEnabled(false);
    }
}

// Recomputes the heights from what is visible now, so it has to run again after a panel or the
// button is shown or hidden.
void TF_DigitacaoPedidoDetalhe::AjustaPainelSituacaoCliente() {
    const credito::AlturasSituacao a = credito::CalculaAlturasSituacao(
        B_SolicitaCredito->Visible(), B_SolicitaCredito->Height(), pnlSituacaoPagamento->Visible(),
        pnlSituacaoPagamento->Height(), pnlVencimentos->Visible());
    pnlVencimentos->SetHeight(a.vencimentos);
    pnlSituacao->SetHeight(a.situacao);
    gbSituacaoCliente->SetHeight(a.grupo);
    // Moves the next group directly under this one. It reads the height set just above, so the
    // order of the two lines matters.
    gbConsultaSefaz->SetBounds(gbConsultaSefaz->Left, gbSituacaoCliente->Top + gbSituacaoCliente->Height(),
                               gbConsultaSefaz->Width(), gbConsultaSefaz->Height());
}

// Asks for confirmation, requires a customer in the header and then loads the credit again.
// Whether the stored procedure runs depends on the flag handled at the end.
void TF_DigitacaoPedidoDetalhe::btnAtualizaLimiteCreditoClick(forms::TObject*) {
    forms::TApplication& app = forms::Application();
    const int perguntaBotoes = forms::MB_YESNO | forms::MB_ICONWARNING;
    if (app.MessageBox("Deseja sincronizar os dados do cliente (Informações de Crédito) de acordo com a Matriz?",
                       ".:: Atenção ::.", perguntaBotoes) != forms::IDYES)
        return;
    if (rtl::Trim(Cabecalho(*this).FieldByName("CODIGO_CLIENTE").AsString()).empty()) {
        app.MessageBox("É necessário informar o cliente para poder atualizar a Situação !!", ".:: Advertência ::.",
                       forms::MB_OK | forms::MB_ICONWARNING);
        // Putting the cursor on the customer field is a convenience only; if it fails, the click
        // still ends quietly.
        try {
            if (DBEdit4->CanFocus())
                DBEdit4->SetFocus();
            else if (Panel_AgenteCliente->CanFocus())
                Panel_AgenteCliente->SetFocus();
        } catch (const std::exception&) {
        }
        return;
    }
    // Only a "yes" clears the flag and lets CarregaCreditoCliente run the refresh again for
    // replicated figures. A "no" does not cancel the click: the figures are still read again, just
    // without the stored procedure.
    if (vExecutouAtualizacaoLimiteCredCliente &&
        app.MessageBox("O cliente deste pedido já atualizou os dados recentemente. Deseja realmente atualizar os "
                       "dados novamente?",
                       ".:: Atenção ::.", perguntaBotoes) == forms::IDYES)
        vExecutouAtualizacaoLimiteCredCliente = false;
    CarregaCreditoCliente();
}

}  // namespace pedidos
