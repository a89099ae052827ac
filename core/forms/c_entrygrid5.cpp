#include "core/forms/c_entrygrid5.hpp"

#include "core/forms/c_filtroglobal2.hpp"
#include "core/forms/componente.hpp"
#include "core/forms/consulta_criterios.hpp"
#include "core/forms/direitos_tela.hpp"
#include "core/forms/estado_botoes.hpp"
#include "core/forms/idioma_biblioteca.hpp"
#include "core/forms/libera_ao_sair.hpp"
#include "core/forms/ordenacao_sql.hpp"
#include "core/forms/ordenacao_titulo.hpp"
#include "core/forms/u_listagem5.hpp"
#include "platform/forms/application.hpp"

namespace formularios {

namespace {

TBotaoLista Situacao(const forms::TSpeedButton* b) { return {b->Visible(), b->Enabled()}; }

}  // namespace

i18n::FormTranslations TF_EntryGrid5::Traducoes() {
    i18n::FormTranslations t;
    t.property("B_Novo", "Caption", {"&Novo", "&Nuevo", "&New"})
        .property("B_Novo", "Hint", {"Cria um novo registro", "", ""})
        .property("B_Altera", "Caption", {"&Altera", "", ""})
        .property("B_Altera", "Hint", {"Altera o registro corrente", "", ""})
        .property("B_Exclui", "Caption", {"&Exclui", "&Borra", "&Delete"})
        .property("B_Exclui", "Hint", {"Exclui o registro corrente", "", ""})
        .property("B_Localiza", "Caption", {"&Localiza", "", ""})
        .property("B_Localiza", "Hint", {"Localiza um registro", "", ""})
        .property("B_Filtro", "Caption", {"&Filtro", "", ""})
        .property("B_Filtro", "Hint", {"Filtra os dados", "", ""})
        .property("B_Print", "Caption", {"&Imprime", "", ""})
        .property("B_Print", "Hint", {"Imprime relatório de conferência", "", ""})
        .property("B_Sair", "Caption", {"&Sair", "&Salir", "E&xit"})
        .property("B_Sair", "Hint", {"Fechar a janela", "", ""})
        .constant("IDS_0", {"Listagem ", "Listado", "Report"});
    return t;
}

TF_EntryGrid5::TF_EntryGrid5(forms::TComponent* owner) : forms::TForm(owner) {
    SetName("F_EntryGrid5");
    KeyPreview = true;

    MainTable.Name = "MainTable";
    MainTable.DatabaseName = "Data_Base";
    MainTable.SetCachedUpdates(true);
    MainTable.UpdateObject = &UPD_MainTable;
    MainTable.AfterOpen = [this](data::TDataSet& ds) { MainTableAfterOpen(ds); };
    MainTable.AfterPost = [this](data::TDataSet& ds) { MainTableAfterPost(ds); };
    MainTable.AfterDelete = [this](data::TDataSet& ds) { MainTableAfterDelete(ds); };
    DS_MainTable.SetDataSet(&MainTable);
    Q_Criterio_Filtro2.Name = "Q_Criterio_Filtro2";
    Q_Criterio_Filtro2.DatabaseName = "Data_base";
    PreparaConsultaCriterios(Q_Criterio_Filtro2, Upd_Criterio);

    Template_Panel1 = Componente<forms::TPanel>(this, this, "Template_Panel1");
    Template_Panel1->Align = forms::alTop;
    Panel_ToolBar = Componente<forms::TPanel>(this, Template_Panel1, "Panel_ToolBar");
    Panel_ToolBar->Color = forms::clWhite;
    Panel_TopToolBar = Componente<forms::TPanel>(this, Panel_ToolBar, "Panel_TopToolBar");
    ToolBar1 = Componente<forms::TToolBar>(this, Panel_TopToolBar, "ToolBar1");
    Bevel_Panel = Componente<forms::TBevel>(this, Panel_ToolBar, "Bevel_Panel");
    Bevel_Panel->Align = forms::alBottom;
    B_Novo = BotaoRapido(this, ToolBar1, "B_Novo", "&Novo", "Cria um novo registro");
    B_Altera = BotaoRapido(this, ToolBar1, "B_Altera", "&Altera", "Altera o registro corrente");
    B_Exclui = BotaoRapido(this, ToolBar1, "B_Exclui", "&Exclui", "Exclui o registro corrente");
    Template_Separator1 = Componente<forms::TToolButton>(this, ToolBar1, "Template_Separator1");
    B_Localiza = BotaoRapido(this, ToolBar1, "B_Localiza", "&Localiza", "Localiza um registro");
    B_Pesquisa_Principal = BotaoRapido(this, ToolBar1, "B_Pesquisa_Principal", "&Pesquisa", "");
    B_Pesquisa_Principal->SetVisible(false);
    B_Filtro = BotaoRapido(this, ToolBar1, "B_Filtro", "&Filtro", "Filtra os dados");
    Template_Separator2 = Componente<forms::TToolButton>(this, ToolBar1, "Template_Separator2");
    B_Print = BotaoRapido(this, ToolBar1, "B_Print", "&Imprime", "Imprime relatório de conferência");
    Template_Separator3 = Componente<forms::TToolButton>(this, ToolBar1, "Template_Separator3");
    B_Sair = BotaoRapido(this, ToolBar1, "B_Sair", "&Sair", "Fechar a janela");
    B_Altera->OnClick = forms::Bind(this, &TF_EntryGrid5::B_AlteraClick);
    B_Exclui->OnClick = forms::Bind(this, &TF_EntryGrid5::B_ExcluiClick);
    B_Localiza->OnClick = forms::Bind(this, &TF_EntryGrid5::B_LocalizaClick);
    B_Filtro->OnClick = forms::Bind(this, &TF_EntryGrid5::B_FiltroClick);
    B_Print->OnClick = forms::Bind(this, &TF_EntryGrid5::B_PrintClick);
    B_Sair->OnClick = forms::Bind(this, &TF_EntryGrid5::B_SairClick);

    PopupMenu1 = new forms::TPopupMenu(this);
    PopupMenu1->SetName("PopupMenu1");
    Novo1 = PopupMenu1->AddItem("Novo1", "&Novo", forms::TextToShortCut("Ins"),
                                forms::Bind(this, &TF_EntryGrid5::Novo1Click));
    Altera1 = PopupMenu1->AddItem("Altera1", "&Altera", forms::TextToShortCut("Alt+Enter"),
                                  forms::Bind(this, &TF_EntryGrid5::Altera1Click));
    Exclui1 = PopupMenu1->AddItem("Exclui1", "&Exclui", forms::TextToShortCut("Ctrl+Del"),
                                  forms::Bind(this, &TF_EntryGrid5::Exclui1Click));
    N1 = PopupMenu1->AddItem("N1", "-");
    Filtro1 = PopupMenu1->AddItem("Filtro1", "&Filtro", forms::TextToShortCut("Ctrl+F"),
                                  forms::Bind(this, &TF_EntryGrid5::Filtro1Click));
    Imprime1 = PopupMenu1->AddItem("Imprime1", "&Imprime", forms::TextToShortCut("Ctrl+P"),
                                   forms::Bind(this, &TF_EntryGrid5::Imprime1Click));
    N2 = PopupMenu1->AddItem("N2", "-");
    Sair1 = PopupMenu1->AddItem("Sair1", "&Sair", forms::TextToShortCut("Alt+F4"),
                                forms::Bind(this, &TF_EntryGrid5::Sair1Click));
    SetPopupMenu(PopupMenu1);

    siLang_F_EntryGrid5 = new i18n::TsiLang(this, DispatcherDaBiblioteca(), Traducoes());
    siLang_F_EntryGrid5->SetName("siLang_F_EntryGrid5");

    OnCreate = forms::Bind(this, &TF_EntryGrid5::FormCreate);
    OnShow = forms::Bind(this, &TF_EntryGrid5::FormShow);
    OnClose = forms::Bind(this, &TF_EntryGrid5::FormClose);
    OnDestroy = forms::Bind(this, &TF_EntryGrid5::FormDestroy);
    OnKeyPress = forms::Bind(this, &TF_EntryGrid5::FormKeyPress);
}

TF_EntryGrid5::~TF_EntryGrid5() {
    // Events of the query must not reach buttons already freed.
    MainTable.AfterOpen = nullptr;
    MainTable.AfterPost = nullptr;
    MainTable.AfterDelete = nullptr;
}

// ---------------------------------------------------------------- form events

void TF_EntryGrid5::FormCreate(forms::TObject*) {}

void TF_EntryGrid5::FormShow(forms::TObject*) {
    Q_Criterio_Filtro2.Close();
    Q_Criterio_Filtro2.Open();
    forms::Application().ProcessMessages();
    const TDireitosTela direitos = LeDireitosTela();
    NO_Insert_ = direitos.NO_Insert;
    NO_Update_ = direitos.NO_Update;
    NO_Delete_ = direitos.NO_Delete;
    MainTable.Open();
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::FormClose(forms::TObject*, forms::TCloseAction&) { Q_Criterio_Filtro2.Close(); }

void TF_EntryGrid5::FormDestroy(forms::TObject*) { MainTable.Close(); }

void TF_EntryGrid5::FormKeyPress(forms::TObject*, char32_t& Key) {
    if (Key != U'\r') return;
    forms::TControl* focado = ActiveControl();
    if (auto* grade = dynamic_cast<forms::TDBGrid*>(focado)) {
        const int colunas = grade->ColumnCount();
        if (colunas > 0) grade->SetSelectedIndex((grade->SelectedIndex() + 1) % colunas);
        Key = 0;
        return;
    }
    Key = 0;
    SelectNext(focado, true, true);
}

// ---------------------------------------------------------------- buttons

void TF_EntryGrid5::B_LocalizaClick(forms::TObject*) { SetActiveControl(nullptr); }

void TF_EntryGrid5::B_AlteraClick(forms::TObject*) {}

void TF_EntryGrid5::B_ExcluiClick(forms::TObject*) {}

void TF_EntryGrid5::B_FiltroClick(forms::TObject*) {
    F_FiltroGlobal2 = forms::Create<TF_FiltroGlobal2>(this);
    LiberaAoSair libera(F_FiltroGlobal2);
    CopiaCriterios(Q_Criterio_Filtro2, F_FiltroGlobal2->Q_Criterio);
    F_FiltroGlobal2->Filtro(MainTable);
    if (F_FiltroGlobal2->OK) CopiaCriterios(F_FiltroGlobal2->Q_Criterio, Q_Criterio_Filtro2);
}

void TF_EntryGrid5::B_PrintClick(forms::TObject*) {
    if (!Grid && !cxGridTV && !cxGridBandTV) return;
    F_Listagem5 = forms::Create<TF_Listagem5>(&forms::Application());
    LiberaAoSair libera(F_Listagem5);
    if (Grid)
        F_Listagem5->CriaRelatorio(*Grid);
    else if (cxGridTV)
        F_Listagem5->CriaRelatorio(*cxGridTV);
    else
        F_Listagem5->CriaRelatorio(*cxGridBandTV);
    F_Listagem5->Titulo(siLang_F_EntryGrid5->Text("IDS_0") + Caption());
    F_Listagem5->Preview();
}

void TF_EntryGrid5::B_SairClick(forms::TObject*) { Close(); }

void TF_EntryGrid5::Novo1Click(forms::TObject*) { B_Novo->Click(); }
void TF_EntryGrid5::Altera1Click(forms::TObject*) { B_Altera->Click(); }
void TF_EntryGrid5::Exclui1Click(forms::TObject*) { B_Exclui->Click(); }
void TF_EntryGrid5::Filtro1Click(forms::TObject*) { B_Filtro->Click(); }
void TF_EntryGrid5::Imprime1Click(forms::TObject*) { B_Print->Click(); }
void TF_EntryGrid5::Sair1Click(forms::TObject*) { B_Sair->Click(); }

// ---------------------------------------------------------------- main table

void TF_EntryGrid5::MainTableAfterOpen(data::TDataSet&) { Ativa_Desativa_Botoes(); }
void TF_EntryGrid5::MainTableAfterPost(data::TDataSet&) { Ativa_Desativa_Botoes(); }
void TF_EntryGrid5::MainTableAfterDelete(data::TDataSet&) { Ativa_Desativa_Botoes(); }

void TF_EntryGrid5::Ativa_Desativa_Botoes() {
    TSituacaoLista s;
    s.NO_Insert = NO_Insert_;
    s.NO_Delete = NO_Delete_;
    s.temRegistro = MainTable.Active() && !MainTable.IsEmpty();
    s.novo = Situacao(B_Novo);
    s.altera = Situacao(B_Altera);
    s.exclui = Situacao(B_Exclui);
    s.imprime = Situacao(B_Print);
    const TEstadoBotoes estado = EstadoBotoesLista(s);
    B_Novo->SetEnabled(estado.novo);
    B_Altera->SetEnabled(estado.altera);
    B_Exclui->SetEnabled(estado.exclui);
    B_Print->SetEnabled(estado.imprime);
    Novo1->Enabled = B_Novo->Enabled();
    Altera1->Enabled = B_Altera->Enabled();
    Exclui1->Enabled = B_Exclui->Enabled();
    Imprime1->Enabled = B_Print->Enabled();
}

// ---------------------------------------------------------------- sorting

void TF_EntryGrid5::CliqueTitulo(forms::TObject* Sender, const forms::TColumn& Column) {
    OrdenaPeloTitulo(Sender, Column, [](const rtl::TStringList& sql, std::string_view campo) {
        return OrdenacaoDaLista(sql, campo);
    });
}

void TF_EntryGrid5::CliqueTituloCxGrid(grid::TableView& pGrid, grid::Column&) {
    grid::Column* coluna = pGrid.focused_column();
    if (!coluna || !pGrid.data_source()) return;
    auto* consulta = dynamic_cast<data::TQuery*>(pGrid.data_source()->DataSet());
    if (!consulta) return;
    const bool descendente = coluna->sort_order == grid::SortOrder::Ascending;
    OrdenaConsulta(*consulta, coluna->field_name, [descendente](const rtl::TStringList& sql, std::string_view campo) {
        return OrdenacaoDaLista(sql, campo, descendente ? "DESC" : "ASC");
    });
    // The header shows the order the server now gives, and the next click
    // turns it round.
    pGrid.sort_by(*coluna, descendente ? grid::SortOrder::Descending : grid::SortOrder::Ascending);
}

}  // namespace formularios
