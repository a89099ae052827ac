/*
 * Moves orders between a candidate grid and one load list, creating the list on the first add and
 * asking for its deletion when a removal empties it. An add collects its keys into clausula_in,
 * checks the cost object, writes the orders at a loading position and rereads both grids;
 * existe_romaneio decides whether the positions are then settled again or kept. clausula_in, count
 * and ordem_carregamento are working state shared by these steps, so a click resets them before
 * use. Refusals show a message and leave by a silent abort.
 */
#include "sales/orders/u_adiciona_pedido_romaneio_carregamento.hpp"

#include "platform/forms/blocks/scopes.hpp"
#include "platform/forms/dialogs.hpp"
#include "platform/rtl/exceptions.hpp"
#include "platform/rtl/format.hpp"
#include "sales/orders/regras_montagem_romaneio.hpp"
#include "sales/orders/sql_montagem_romaneio.hpp"
#include "sales/orders/u_digitacao_pedido.hpp"

namespace pedidos {

TF_AdicionaPedidoRomaneioCarregamento* F_AdicionaPedidoRomaneioCarregamento = nullptr;

namespace {

namespace sql = sql_montagem_romaneio;
namespace regras = montagem_romaneio;

constexpr const char* kCaptionNumero = " Romaneio Número - ";
constexpr const char* kMsgJaTemMarchant = "O Romaneio já possui um represente Marchant. Crie um novo Romaneio!! ";

// Leaves by exception once the message is closed, so nothing below the call runs and callers need
// no return after it. Scopes such as ControlsDisabled still unwind on the way out.
[[noreturn]] void Recusa(const std::string& texto, forms::TMsgDlgType tipo) {
    forms::MessageDlg(texto, tipo, {forms::mbOK});
    rtl::Abort();
}

struct Coluna {
    const char* campo;
    const char* titulo;
    int largura;
};

// Replaces the columns the grid already has. A field may be listed twice: DATA_ENTREGA fills both
// "Entrega" and "Previsão Embarque" in DBGrid1.
void Colunas(forms::TDBGrid& g, std::initializer_list<Coluna> colunas) {
    g.ClearColumns();
    for (const Coluna& c : colunas) g.AddColumn(c.campo, c.titulo).Width = c.largura;
}

}  // namespace

TF_AdicionaPedidoRomaneioCarregamento::TF_AdicionaPedidoRomaneioCarregamento(forms::TComponent* owner)
    : TF_MontagemRomaneio(owner,
                          {.nome = "F_AdicionaPedidoRomaneioCarregamento", .titulo = "-", .filtroPedidos = false}) {
    // Four candidate statements are prepared: by team or by region, each with or without the date
    // filter. Q_Pedidos is the query that runs, and it takes the text of one of them.
    Q_PedidosEquipe.SQL.SetText(sql::CandidatosCarregamento(sql::Grupo::Equipe, false));
    Q_PedidosRegiao.SQL.SetText(sql::CandidatosCarregamento(sql::Grupo::Regiao, false));
    Q_PedidoEquipeFiltroData.SQL.SetText(sql::CandidatosCarregamento(sql::Grupo::Equipe, true));
    Q_PedidoRegiaoFiltroData.SQL.SetText(sql::CandidatosCarregamento(sql::Grupo::Regiao, true));
    Q_Pedidos.SQL.SetText(Q_PedidosEquipe.SQL.Text());
    Q_Pedido_Romaneio.SQL.SetText(sql::PedidosRomaneioCarregamento());
    // No own-orders box here, and nothing to set before the candidates open.
    Q_Pedidos.BeforeOpen = nullptr;
    chkMeusPedidos->SetVisible(false);
    b_Remove->SetEnabled(true);
    b_Remove_Todos->SetEnabled(true);
    // The dates carry their hour: as wide as "dd/mm/aaaa hh:mm:ss".
    Colunas(*DBGrid1, {{"NUMERO_PEDIDO", "Pedido", 50},
                       {"DATA_ENTREGA", "Entrega", 110},
                       {"DATA_EMISSAO", "Emissão", 110},
                       {"VALOR_TOTAL", "Valor", 70},
                       {"CODIGO_CLIENTE", "Código", 50},
                       {"FANTASIA", "Nome Fantasia Cliente", 160},
                       {"LOCAL_ENTREGA", "Local de Entrega", 260},
                       {"FRETE", "Frete", 40},
                       {"CEP", "CEP", 70},
                       {"CIDADE", "Cidade", 110},
                       {"UF", "UF", 30},
                       {"BAIRRO", "Bairro", 100},
                       {"DATA_ENTREGA", "Previsão Embarque", 110},
                       {"PESO_TOTAL_PEDIDO", "Peso Pedido", 80}});
    Colunas(*DBGrid2, {{"ORDEM_CARREGAMENTO", "Ord.", 30},
                       {"NUMERO_PEDIDO", "Pedido", 50},
                       {"DATA_EMISSAO", "Emissão", 110},
                       {"VALOR_TOTAL", "Valor", 70},
                       {"CODIGO_CLIENTE", "Código", 50},
                       {"FANTASIA", "Nome Fantasia Cliente", 160},
                       {"LOCAL_ENTREGA", "Local de Entrega", 260},
                       {"FRETE", "Frete", 40},
                       {"CIDADE", "Cidade", 110},
                       {"UF", "UF", 30},
                       {"BAIRRO", "Bairro", 100},
                       {"DATA_ENTREGA", "Previsão Embarque", 110},
                       {"PESO_TOTAL_PEDIDO", "Peso Pedido", 80}});
    DBGrid2->OnTitleClick = [this](forms::TObject* s, const forms::TColumn& c) { CliqueTitulo(s, c); };
}

void TF_AdicionaPedidoRomaneioCarregamento::FormCreate(forms::TObject* Sender) {
    TF_MontagemRomaneio::FormCreate(Sender);
    // Set after the base handler, so FormShow finds the region grouping unless another value is
    // assigned between creation and showing.
    vFiltro_digitacao_pedido = "R";
}

void TF_AdicionaPedidoRomaneioCarregamento::AtribuiPeriodo() {
    // The period comes from the order list's editors, not from EDT_DataInicial and EDT_DataFinal
    // of this screen, so the order list must exist while candidates are read.
    Q_Pedidos.ParamByName("DATA").AsDateTime(Lista().Data->Date());
    Q_Pedidos.ParamByName("DATA_FINAL").AsDateTime(Lista().DataFinal->Date());
}

void TF_AdicionaPedidoRomaneioCarregamento::FormShow(forms::TObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    // No list has been chosen yet. RomaneioEscolhido turns this on, and the add handlers then keep
    // the position they wrote instead of settling it again.
    existe_romaneio = false;
    // Any value other than "R" counts as team, empty text included. The two flags are opposites
    // and FSQLRomaneio is the matching statement.
    FIsEquipe = vFiltro_digitacao_pedido != "R";
    FIsRegiao = !FIsEquipe;
    FSQLRomaneio = (FIsEquipe ? Q_PedidosEquipe : Q_PedidosRegiao).SQL.Text();
    AbreCandidatos(FSQLRomaneio);
    HabilitaBotaoRomaneio();
    const bool filtro = CHK_FiltroData->Checked();
    EDT_DataInicial->SetEnabled(filtro);
    EDT_DataFinal->SetEnabled(filtro);
    B_Filtrar->SetEnabled(filtro);
    AjustaPaineis();
}

void TF_AdicionaPedidoRomaneioCarregamento::FormClose(forms::TObject*, forms::TCloseAction& Action) {
    // The list must be released or emptied first.
    if (RomaneioMostrado() && !Q_Pedido_Romaneio.IsEmpty()) Action = forms::caNone;
}

void TF_AdicionaPedidoRomaneioCarregamento::Q_Pedido_RomaneioAfterOpen(data::TDataSet& DataSet) {
    if (data::TField* f = DataSet.FindField("VALOR_TOTAL")) f->DisplayFormat = ",0.00";
    if (data::TField* f = DataSet.FindField("PESO_TOTAL_PEDIDO")) f->DisplayFormat = "###,###0.000";
    // The buttons follow the rows just read: with orders on the list the removals are on and
    // leaving is off; an empty list reverses both.
    const bool tem = !DataSet.IsEmpty();
    B_Sair->SetEnabled(!tem);
    b_Remove->SetEnabled(tem);
    b_Remove_Todos->SetEnabled(tem);
}

// The sum is made by one statement over the keys of all rows, not by adding up the grid. It
// overwrites clausula_in, so a handler that still needs the keys of its own add or removal must
// use them before calling this. With no orders it returns early and the label keeps its last text.
void TF_AdicionaPedidoRomaneioCarregamento::TotalizaPeso() {
    std::vector<double> chaves;
    {
        forms::ControlsDisabled quieto(Q_Pedido_Romaneio);
        for (Q_Pedido_Romaneio.First(); !Q_Pedido_Romaneio.Eof(); Q_Pedido_Romaneio.Next())
            chaves.push_back(Numero(Q_Pedido_Romaneio, "SEQUENCIAL_PEDIDO"));
        Q_Pedido_Romaneio.First();
    }
    clausula_in = regras::JuntaChaves(chaves);
    if (clausula_in.empty()) return;
    data::TQuery peso;
    peso.SQL.SetText(sql::kPesoBruto);
    peso.ParamByName("chaves").AsString(clausula_in);
    peso.Open();
    Label5->SetCaption(rtl::FormatFloat("###,###,##0.000", Numero(peso, "PESO_BRUTO")) + " KG");
}

// ---------------------------------------------------------------- inclusion

void TF_AdicionaPedidoRomaneioCarregamento::VerificaObjetoCustoRomaneio(const std::string& textoChaves,
                                                                       double romaneio) {
    // The statement returns the orders that differ, so no row means agreement. When several
    // differ, the message names the one on the current row. The abort comes before the write in
    // IncluiPedidosRomaneio, so none of that call's keys go on the list.
    data::TQuery diverge;
    diverge.SQL.SetText(sql::kObjetoCustoDivergente);
    diverge.ParamByName("chaves").AsString(textoChaves);
    diverge.ParamByName("sequencial_romaneio").AsFloat(romaneio);
    diverge.Open();
    if (!diverge.IsEmpty())
        Recusa("A categoria do pedido (" + regras::TextoChave(Numero(diverge, "SEQUENCIAL_PEDIDO")) +
                   ") não possui o mesmo objeto de custo do romaneio!",
               forms::mtError);
}

void TF_AdicionaPedidoRomaneioCarregamento::IncluiPedidosRomaneio(int quantos, int posicao,
                                                                  const std::string& romaneio,
                                                                  const std::string& textoChaves,
                                                                  const std::vector<double>& chaves) {
    // Without a list number nothing is checked or written, and std::stod is spared empty text, on
    // which it would throw.
    if (romaneio.empty()) return;
    VerificaObjetoCustoRomaneio(textoChaves, std::stod(romaneio));
    // One position is repeated for all keys: three keys at position 7 are passed with {7, 7, 7}.
    PoeCandidatosNoRomaneio(quantos, chaves, romaneio, std::vector<std::optional<int>>(chaves.size(), posicao));
}

// ---------------------------------------------------------------- adds

std::vector<double> TF_AdicionaPedidoRomaneioCarregamento::SelecionadosConferidos() {
    if (!Q_Pedidos.Active() || Q_Pedidos.IsEmpty() || DBGrid1->SelectedRows().empty())
        Recusa(regras::kMsgSelecione, forms::mtError);
    std::vector<double> chaves;
    int marchant = 0;
    // The walk moves the cursor, and b_AdicionaClick creates a new list from the row under it, so
    // the place is remembered and restored if still valid. Keys are collected in dataset order,
    // not in the order of clicking.
    const data::TBookmark atual = Q_Pedidos.GetBookmark();
    {
        forms::ControlsDisabled quieto(Q_Pedidos);
        for (Q_Pedidos.First(); !Q_Pedidos.Eof(); Q_Pedidos.Next()) {
            if (!DBGrid1->CurrentRowSelected()) continue;
            if (Marchant()) ++marchant;
            chaves.push_back(Numero(Q_Pedidos, "SEQUENCIAL_PEDIDO"));
        }
        if (Q_Pedidos.BookmarkValid(atual)) Q_Pedidos.GotoBookmark(atual);
    }
    if (chaves.empty()) Recusa(regras::kMsgSelecione, forms::mtError);
    // A Marchant order must be alone in its add: one by itself passes, one together with an
    // ordinary order is refused, and so are two.
    if (marchant > 1 || (marchant == 1 && chaves.size() > 1)) Recusa(regras::kMsgUmRomaneioPorMarchant, forms::mtError);
    return chaves;
}

// The keys of one add, after the list's highest position: their text for
// the statements and their count. Their one position is written by the
// inclusion itself, so an order another user has meanwhile put on a list is
// left as it is.
void TF_AdicionaPedidoRomaneioCarregamento::AcrescentaChaves(const std::vector<double>& chaves) {
    // Appends to clausula_in and count, so callers clear both first. ordem_carregamento ends at
    // the highest position plus the number of keys: from 4, with keys 101, 102 and 103, it ends at
    // 7 and count is 3. The callers then write that final 7 for all three.
    ordem_carregamento = MaiorOrdemCarregamento();
    sequencialPedidosIncluir.clear();
    for (double chave : chaves) {
        if (!clausula_in.empty()) clausula_in += ",";
        clausula_in += regras::TextoChave(chave);
        ++ordem_carregamento;
        ++count;
        sequencialPedidosIncluir.push_back(chave);
    }
}

void TF_AdicionaPedidoRomaneioCarregamento::b_AdicionaClick(forms::TObject*) {
    clausula_in.clear();
    count = 0;
    pedidosEmOutroRomaneio.clear();
    // The selection is checked before a list is made, so a refusal here leaves no new list behind.
    const std::vector<double> chaves = SelecionadosConferidos();
    const bool mostrado = RomaneioMostrado();
    if (!mostrado) {
        ordem = 1;
        sequencial_romaneio.clear();
        GeraNovoRomaneio();  // on the row under the cursor
        GroupBox2->SetCaption(kCaptionNumero + sequencial_romaneio);
    } else if (Numero(Q_Pedido_Romaneio, "MARCHANT") > 0 && Texto(Q_Pedidos, "COMPOSICAO") == "R") {
        Recusa(kMsgJaTemMarchant, forms::mtInformation);
    }
    AcrescentaChaves(chaves);
    // One position for every order of this add.
    IncluiPedidosRomaneio(count, ordem_carregamento, sequencial_romaneio, clausula_in, sequencialPedidosIncluir);
    RecarregaCandidatos();
    RecarregaRomaneio();
    // A chosen list keeps the position just written. A list made by this click is renumbered as a
    // whole; one made by an earlier click gets the position worked out below.
    if (!existe_romaneio) {
        if (!mostrado) {
            RenumeraPelaPosicao();
        } else {
            // The list was reread after the inclusion, so the count covers the new orders: four
            // before and three added give 7. The statement needs clausula_in with the keys of this
            // add, which is why TotalizaPeso, which overwrites it, runs later.
            ordem = Q_Pedido_Romaneio.RecordCount();
            data::TQuery posicao;
            posicao.SQL.SetText(sql::kPosicaoPedidos);
            posicao.ParamByName("ordem").AsFloat(ordem);
            posicao.ParamByName("chaves").AsString(clausula_in);
            posicao.ParamByName("sequencial_romaneio").AsFloat(Romaneio());
            posicao.ExecSQL();
        }
        RecarregaRomaneio();
        if (mostrado) Q_Pedido_Romaneio.Last();
    }
    if (!Q_Pedido_Romaneio.IsEmpty()) TotalizaPeso();
    B_Sair->SetEnabled(false);
    b_enviar->SetEnabled(true);
    RecarregaRomaneio();
    AvisaPedidosEmOutroRomaneio();
}

void TF_AdicionaPedidoRomaneioCarregamento::b_Adiciona_TodosClick(forms::TObject*) {
    if (Numero(Q_Pedidos, "QTDE_MARCHANT") > 1) Recusa(regras::kMsgUmRomaneioPorMarchant, forms::mtError);
    clausula_in.clear();
    count = 0;
    pedidosEmOutroRomaneio.clear();
    // The candidates are read again first, so the walk takes the orders as they stand now, not as
    // they were last displayed.
    RecarregaCandidatos();
    std::vector<double> chaves;
    {
        forms::ControlsDisabled quieto(Q_Pedidos);
        for (Q_Pedidos.First(); !Q_Pedidos.Eof(); Q_Pedidos.Next())
            chaves.push_back(Numero(Q_Pedidos, "SEQUENCIAL_PEDIDO"));
        // GeraNovoRomaneio works on the current row, so the cursor must return to the first
        // candidate after the walk.
        Q_Pedidos.First();
    }
    // Leaves before a new list is created for nothing.
    if (chaves.empty()) return;

    if (!RomaneioMostrado()) {
        GeraNovoRomaneio();  // on the first candidate
        GroupBox2->SetCaption(kCaptionNumero + sequencial_romaneio);
        AcrescentaChaves(chaves);
        IncluiPedidosRomaneio(count, ordem_carregamento, sequencial_romaneio, clausula_in, sequencialPedidosIncluir);
        RecarregaCandidatos();
        RecarregaRomaneio();
        if (!existe_romaneio) {
            RenumeraPelaPosicao();
            RecarregaRomaneio();
        }
    } else {
        clausula_in.clear();
        ordem_carregamento = MaiorOrdemCarregamento();
        // One order at a time: each passes the cost-object and overdue
        // checks on its own, a cost-object refusal stopping the walk (the
        // user still learns which orders were already elsewhere).
        try {
            // The position has two sources. On a chosen list it runs on from the highest: 4 gives
            // 5, 6, 7. Otherwise it is the last row's position plus one, which is why the list is
            // reread before each order. clausula_in holds a single key per turn, because the
            // cost-object check takes its keys from there.
            for (double chave : chaves) {
                RecarregaRomaneio();
                clausula_in = regras::TextoChave(chave);
                int posicao = ordem_carregamento + 1;
                if (!existe_romaneio) {
                    Q_Pedido_Romaneio.Last();
                    ordem_carregamento = static_cast<int>(Numero(Q_Pedido_Romaneio, "ORDEM_CARREGAMENTO")) + 1;
                    posicao = ordem_carregamento;
                }
                // An empty list keeps its number: the orders still go on it.
                if (!Q_Pedido_Romaneio.IsEmpty())
                    sequencial_romaneio = regras::TextoChave(Numero(Q_Pedido_Romaneio, "SEQUENCIAL_ROMANEIO"));
                IncluiPedidosRomaneio(1, posicao, sequencial_romaneio, clausula_in, {chave});
                ++ordem_carregamento;
            }
        } catch (const rtl::EAbort&) {
            AvisaPedidosEmOutroRomaneio();
            throw;
        }
        RecarregaCandidatos();
        RecarregaRomaneio();
    }
    if (!Q_Pedido_Romaneio.IsEmpty()) TotalizaPeso();
    B_Sair->SetEnabled(false);
    b_enviar->SetEnabled(true);
    AvisaPedidosEmOutroRomaneio();
}

// ---------------------------------------------------------------- removals

void TF_AdicionaPedidoRomaneioCarregamento::RemoveChaves(const std::vector<double>& chaves) {
    // With no keys the statement is not sent, which happens in remove-all when the remaining
    // orders all have lots.
    clausula_in = regras::JuntaChaves(chaves);
    if (clausula_in.empty()) return;
    data::TQuery remove;
    remove.SQL.SetText(sql::kRemovePedidosChaves);
    remove.ParamByName("chaves").AsString(clausula_in);
    remove.ExecSQL();
}

void TF_AdicionaPedidoRomaneioCarregamento::ExcluiRomaneioVazio() {
    // Without a number there is no list to delete. Both removal handlers call this after a reread
    // has shown the list empty.
    if (sequencial_romaneio.empty()) return;
    data::TQuery exclui;
    exclui.SQL.SetText(sql::kExcluiRomaneioVazioCarregamento);
    exclui.ParamByName("sequencial_romaneio").AsFloat(Romaneio());
    exclui.ExecSQL();
}

void TF_AdicionaPedidoRomaneioCarregamento::b_RemoveClick(forms::TObject*) {
    clausula_in.clear();
    if (!RomaneioMostrado() || Q_Pedido_Romaneio.IsEmpty() || DBGrid2->SelectedRows().empty())
        Recusa(regras::kMsgSelecione, forms::mtError);
    std::vector<double> remover;
    {
        forms::ControlsDisabled quieto(Q_Pedido_Romaneio);
        for (Q_Pedido_Romaneio.First(); !Q_Pedido_Romaneio.Eof(); Q_Pedido_Romaneio.Next()) {
            if (!DBGrid2->CurrentRowSelected()) continue;
            const double pedido = Numero(Q_Pedido_Romaneio, "SEQUENCIAL_PEDIDO");
            // Keys are gathered first and removed afterwards in one statement, so a billed order
            // met during the walk aborts before any of the selection is removed.
            if (Texto(Q_Pedido_Romaneio, "SITUACAO") == "F") Recusa(regras::MsgPedidoFaturado(pedido), forms::mtError);
            remover.push_back(pedido);
        }
    }
    RemoveChaves(remover);
    RecarregaCandidatos();
    RecarregaRomaneio();
    // Orders that remain are weighed, renumbered and read back, the last reread showing the new
    // positions. An emptied list is deleted instead and the screen returns to having no list.
    if (!Q_Pedido_Romaneio.IsEmpty()) {
        TotalizaPeso();
        RecarregaCandidatos();
        RecarregaRomaneio();
        RenumeraPelaPosicao();
        RecarregaRomaneio();
    } else {
        ExcluiRomaneioVazio();
        VoltaSemRomaneio();
    }
}

void TF_AdicionaPedidoRomaneioCarregamento::b_Remove_TodosClick(forms::TObject*) {
    if (RomaneioMostrado()) {
        // Orders with lots stay on the list.
        std::vector<double> remover;
        {
            forms::ControlsDisabled quieto(Q_Pedido_Romaneio);
            for (Q_Pedido_Romaneio.First(); !Q_Pedido_Romaneio.Eof(); Q_Pedido_Romaneio.Next()) {
                // Lots are tested before billing: an order with lots is skipped even when billed,
                // while a billed one without lots refuses the whole removal.
                if (Numero(Q_Pedido_Romaneio, "QDTE_EXPEDIDO") != 0) continue;
                const double pedido = Numero(Q_Pedido_Romaneio, "SEQUENCIAL_PEDIDO");
                if (Texto(Q_Pedido_Romaneio, "SITUACAO") == "F")
                    Recusa(regras::MsgPedidoFaturado(pedido), forms::mtError);
                remover.push_back(pedido);
            }
        }
        RemoveChaves(remover);
        RecarregaCandidatos();
        RecarregaRomaneio();
        if (Q_Pedido_Romaneio.IsEmpty()) ExcluiRomaneioVazio();
    }
    // Runs whether or not a list was shown, and also when orders with lots remained: the screen
    // lets go of the list while those orders stay on it.
    VoltaSemRomaneio();
}

}  // namespace pedidos
