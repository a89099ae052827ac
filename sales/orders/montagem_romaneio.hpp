#pragma once
// TF_MontagemRomaneio: the load list builder the order list opens from
// "&Gerar Romaneio". The left grid lists the closed orders that may go on a
// load list (candidates), the right grid the orders of the load list being
// built; the buttons between them move orders across, those at the right
// edge move an order along the loading sequence, and "&Enviar Expedição"
// releases the list to expedition.
//
// The screen is in one of two states: no list (Q_Pedido_Romaneio closed,
// "&Sair" enabled) or a list shown (its number in the right box's caption,
// "&Sair" disabled, the release enabled). The first add creates a list (or,
// for a user who may change orders, offers the load-list picker), "Romaneio"
// opens one of the user's unsent lists; a release, a remove-all or the
// removal of the last order returns to no list. Closing with orders on the
// list asks whether to release it; No takes every order off again.
//
// Every write stands on its own on the shared connection; only the release
// is a transaction. Lists integrated in a route planner are changed only by
// users holding PERMITE_ALTERAR_ROM_INTEGRADO.
//
// While open the builder reads the order list F_DigitacaoPedido: its
// company, its period, its rights, its team and region search texts, and
// its load-list checks (freight modes, overdue customers).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/forms/c_form5.hpp"
#include "platform/data/data_source.hpp"
#include "platform/data/query.hpp"
#include "platform/forms/dbctrls.hpp"
#include "platform/forms/extctrls.hpp"
#include "platform/forms/stdctrls.hpp"
#include "platform/rtl/variant.hpp"

namespace pedidos {

class TF_DigitacaoPedido;

class TF_MontagemRomaneio : public formularios::TF_Single_Form5 {
    FORMS_CLASS(TF_MontagemRomaneio, formularios::TF_Single_Form5)
public:
    ~TF_MontagemRomaneio() override;

    // ---- form state ----
    std::string clausula_in;            // keys of the last add, or of the list for the weight
    std::string sequencial_romaneio;    // the list being built; empty while none
    int ordem = 0;                      // running position of a renumbering
    int ordem_carregamento = 0;         // running position of an add
    int count = 0;                      // entries of sequencialPedidosIncluir in use
    bool existe_romaneio = false;       // the list was chosen in the load-list picker
    std::string vFiltro_digitacao_pedido;  // "R" sales regions, otherwise sales teams
    std::vector<double> sequencialPedidosIncluir;  // the orders an add assigns
    // The loading position of each entry of sequencialPedidosIncluir, when
    // the add gives one; written by the inclusion itself.
    std::vector<std::optional<int>> posicoesIncluir;
    // The orders of the current add that another user had meanwhile put on
    // a list: the inclusion's guard left them alone.
    std::vector<double> pedidosEmOutroRomaneio;

    // ---- datasets ----
    data::TQuery Q_Pedidos;             // candidates: the text of one template below
    data::TDataSource DS_Pedidos;
    data::TQuery Q_PedidosEquipe;
    data::TQuery Q_PedidosRegiao;
    data::TQuery Q_PedidoEquipeFiltroData;
    data::TQuery Q_PedidoRegiaoFiltroData;
    data::TQuery Q_Pedido_Romaneio;     // the load list
    data::TDataSource DS_Pedido_Romaneio;
    data::TQuery Q_OrdemCarregamento;
    data::TQuery Q_Marchant;
    data::TQuery Q_Inverte_Ordem;
    data::TQuery Q_VerificaRoteirizacao;

    // ---- controls ----
    forms::TToolButton* b_enviar = nullptr;
    forms::TToolButton* b_Romaneio = nullptr;
    forms::TPanel* pnlFiltros = nullptr;
    forms::TCheckBox* chkMeusPedidos = nullptr;
    forms::TLabel* lblIdentificar = nullptr;
    forms::TRadioGroup* rdgNomeSocialRazaoSocial = nullptr;
    forms::TCheckBox* CHK_FiltroData = nullptr;
    forms::TDateTimePicker* EDT_DataInicial = nullptr;
    forms::TDateTimePicker* EDT_DataFinal = nullptr;
    forms::TButton* B_Filtrar = nullptr;
    forms::TLabel* Label1 = nullptr;  // "Observações"
    forms::TEdit* Edit1 = nullptr;
    forms::TPanel* pnlRodape = nullptr;
    forms::TLabel* Label2 = nullptr;  // "Quantidade Pedidos"
    forms::TLabel* Label4 = nullptr;
    forms::TLabel* Label3 = nullptr;  // "Peso"
    forms::TLabel* Label5 = nullptr;
    forms::TGroupBox* GroupBox1 = nullptr;  // "Pedidos"
    forms::TDBGrid* DBGrid1 = nullptr;
    forms::TPanel* pnlMover = nullptr;
    forms::TButton* b_Adiciona_Todos = nullptr;
    forms::TButton* b_Adiciona = nullptr;
    forms::TButton* b_Remove_Todos = nullptr;
    forms::TButton* b_Remove = nullptr;
    forms::TGroupBox* GroupBox2 = nullptr;  // "Romaneio"
    forms::TDBGrid* DBGrid2 = nullptr;
    forms::TPanel* pnlOrdem = nullptr;
    forms::TButton* b_Sobe = nullptr;
    forms::TButton* b_Desce = nullptr;

    // ---- handlers ----
    virtual void FormCreate(forms::TObject* Sender);
    virtual void FormShow(forms::TObject* Sender);
    virtual void FormClose(forms::TObject* Sender, forms::TCloseAction& Action);
    void CliqueTitulo(forms::TObject* Sender, const forms::TColumn& Column);
    void rdgNomeSocialRazaoSocialPropertiesChange(forms::TObject* Sender);
    void chkMeusPedidosClick(forms::TObject* Sender);
    void CHK_FiltroDataClick(forms::TObject* Sender);
    void B_FiltrarClick(forms::TObject* Sender);
    void b_RomaneioClick(forms::TObject* Sender);
    void b_SobeClick(forms::TObject* Sender);
    void b_DesceClick(forms::TObject* Sender);
    void b_EnviarClick(forms::TObject* Sender);
    virtual void b_AdicionaClick(forms::TObject* Sender);
    virtual void b_Adiciona_TodosClick(forms::TObject* Sender);
    virtual void b_RemoveClick(forms::TObject* Sender);
    virtual void b_Remove_TodosClick(forms::TObject* Sender);

    void Q_PedidosBeforeOpen(data::TDataSet& DataSet);
    void Q_PedidosAfterOpen(data::TDataSet& DataSet);
    virtual void Q_Pedido_RomaneioAfterOpen(data::TDataSet& DataSet);
    void Q_Pedido_RomaneioAfterScroll(data::TDataSet& DataSet);

    // ---- routines ----
    void GeraNovoRomaneio();
    std::string BuscaObjetoCustoPedido(double pedido);
    void HabilitaBotaoRomaneio();
    void HabilitaBotoesRoteirizacao(double romaneio);
    void VerificaPermissaoRoteirizacao(double romaneio);
    void AjustaPaineis();
    void AtribuiParametrosPedidos();
    void IncluiPedidosRomaneio(int quantos, const std::vector<double>& chaves, const std::string& romaneio,
                               const std::string& textoChaves);
    // The position of an order of list romaneio (nothing for an order not on
    // it any more).
    void AtualizaOrdemCarregamento(int posicao, double pedido, double romaneio);
    // The first quantos keys go on the list, each when it is still a
    // candidate and its customer passes the overdue check, with who put it
    // there and when, and at posicoes[i] when given: one statement, guarded
    // so that an order another user has meanwhile put on a list keeps that
    // list and its position; such orders are added to pedidosEmOutroRomaneio.
    void PoeCandidatosNoRomaneio(int quantos, const std::vector<double>& chaves, const std::string& romaneio,
                                 const std::vector<std::optional<int>>& posicoes);
    // Tells the user which orders of the add another user had put on a list
    // (a warning), and forgets them.
    void AvisaPedidosEmOutroRomaneio();

    // The shared steps of the moves.
    void RecarregaCandidatos(bool dataFinalDoEditor = false);
    void RecarregaRomaneio();
    virtual void TotalizaPeso();
    // Positions 1, 2, ... in the list order (POSICAO) for every order shown.
    void RenumeraPelaPosicao();

    bool RomaneioMostrado() const { return Q_Pedido_Romaneio.Active(); }

protected:
    // What the builder with loading order does its own way.
    // The period of the candidates: the order list's MainTable DATA and DATA_FINAL.
    virtual void AtribuiPeriodo();
    // Inside the release's transaction, before the list is marked sent:
    // the company's delivery order reverses the loading sequence.
    virtual void AntesDeEnviar();
    // A list chosen with "Romaneio" (after the route-planner lock).
    virtual void RomaneioEscolhido() {}

    // Form name and caption of the descendant, and whether its plain
    // candidate templates take the orders the order list hands over.
    struct Variante {
        std::string_view nome;
        std::string_view titulo;
        bool filtroPedidos = true;
    };
    TF_MontagemRomaneio(forms::TComponent* owner, Variante variante);

    TF_DigitacaoPedido& Lista() const;
    rtl::Variant Empresa() const;
    double Romaneio() const;
    int MaiorOrdemCarregamento();
    // The screen back in the no-list state.
    void VoltaSemRomaneio();
    bool Marchant() const;  // the candidate under the cursor is a Marchant one
    // Opens Q_Pedidos on this text with every parameter.
    void AbreCandidatos(std::string_view texto);
    void AtribuiGrupo();
    static double Numero(const data::TDataSet& ds, const char* campo);
    static std::string Texto(const data::TDataSet& ds, const char* campo);

    std::string FSQLRomaneio;
    double filtrarData_ = 1;  // FILTRAR_DATA of the plain templates, decided at show
    bool FIsRegiao = false;
    bool FIsEquipe = false;

private:
    double UsuarioPermiteAlterarIntegrado();
    void MoveNaSequencia(const char* bloco);
    // The working lists of an add: the keys of the ordinary and of the
    // Marchant candidates among the rows visited, in the list's order.
    struct Coletados {
        std::vector<double> ordinarios;
        std::vector<double> marchant;
    };
    Coletados ColetaCandidatos(bool somenteSelecionados);
    // The add's Marchant rule, its message shown; an abort is silent.
    std::vector<double> AplicaMarchant(const Coletados& coletados, bool linhaAtualMarchant);
    // The orders of the shown list to take off (all, or the selected ones),
    // refused whole when one is invoiced; key 0 holds them afterwards.
    void MarcaParaRemover(bool todos);
    // The list's row, when no order refers to it any more and the session
    // user made it.
    void ExcluiRomaneioVazio();
};

}  // namespace pedidos
