/*
 * Runs the registry check of one load list inside a modal dialog and keeps its outcome for the
 * caller. gerenciaConsultaClienteSefaz stores the load list and shows the dialog; the first
 * activation starts VerificacaoExpedicao, whose callbacks bring the report and progress to the
 * controls. When the check ends, its results are copied into the form's public fields.
 * validarPedidosSemConsulta is a separate step that asks for the right and a password.
 */
#include "sales/approvals/u_expedicao_novo_consulta_cliente_sefaz.hpp"

#include "core/forms/tela_declarada.hpp"
#include "platform/forms/application.hpp"
#include "platform/forms/blocks/scopes.hpp"
#include "platform/forms/dialogs.hpp"
#include "platform/rtl/exceptions.hpp"
#include "sales/approvals/liberacao_romaneio.hpp"
#include "sales/approvals/u_expedicao_login.hpp"

namespace aprovacoes {

namespace {

// The caption and the progress bar on top, the report below them.
const forms::layout::Screen& Declaracao() {
    using namespace forms::layout;
    using enum Event;
    using T = TF_ExpedicaoNovoConsultaClienteSefaz;
    static const Screen tela{
        .form = {.name = "F_ExpedicaoNovoConsultaClienteSefaz",
                 .caption = {"Consulta Cliente Sefaz"},
                 .at = {0, 0, 640, 480},
                 .position = forms::poScreenCenter,
                 .on = {{Create, "FormCreate"}, {Destroy, "FormDestroy"}, {Show, "FormShow"},
                        {Activate, "FormActivate"}}},
        .items = {
            {.is = Member(&T::pnlTop), .name = "pnlTop", .at = {0, 0, 640, 52}, .align = forms::alTop},
            {.is = Member(&T::lblConsultandoRomaneio), .name = "lblConsultandoRomaneio", .parent = "pnlTop",
             .at = {8, 6, 400, 16}, .set = Set<forms::TLabel>([](forms::TLabel& l) {
                 l.ParentFont = false;
                 l.Font.Color = forms::clNavy;
                 l.Font.Style = {forms::TFontStyle::fsBold};
             })},
            {.is = Member(&T::barraProgressoConsulta), .name = "barraProgressoConsulta", .parent = "pnlTop",
             .at = {8, 28, 624, 17}},
            {.is = Member(&T::pnlCenter), .name = "pnlCenter", .align = forms::alClient},
            {.is = Member(&T::redtResultado), .name = "redtResultado", .parent = "pnlCenter", .align = forms::alClient,
             .set = Set<forms::TRichEdit>([](forms::TRichEdit& r) {
                 r.ReadOnly = true;
                 r.ParentFont = false;
                 // A fixed-width font, so report text lined up with spaces stays in columns.
                 r.Font.Name = "Lucida Console";
                 // At 96 dots per inch: 9 * 96 / 72 = 12.
                 r.Font.Size = 9;  // 12 pixels high
             })},
        }};
    return tela;
}

const forms::layout::Methods<TF_ExpedicaoNovoConsultaClienteSefaz>& Metodos() {
    using T = TF_ExpedicaoNovoConsultaClienteSefaz;
    static const forms::layout::Methods<T> metodos{
        {"FormCreate", &T::FormCreate},
        {"FormDestroy", &T::FormDestroy},
        {"FormShow", &T::FormShow},
        {"FormActivate", &T::FormActivate},
    };
    return metodos;
}

// Black serves both Preto and a value without a case.
forms::TColor Cor(TCorLinha cor) {
    switch (cor) {
    case TCorLinha::Verde: return forms::clGreen;
    case TCorLinha::Vermelho: return forms::clRed;
    case TCorLinha::Preto: break;
    }
    return forms::clBlack;
}

}  // namespace

TF_ExpedicaoNovoConsultaClienteSefaz::TF_ExpedicaoNovoConsultaClienteSefaz(forms::TComponent* owner)
    : formularios::TF_Single_Form5(owner) {
    formularios::MontaTela(*this, Declaracao(), Metodos());
}

void TF_ExpedicaoNovoConsultaClienteSefaz::FormCreate(forms::TObject* Sender) {
    TF_Single_Form5::FormCreate(Sender);
    // Made before the check, which is built on a reference to it. The callbacks capture this form,
    // which owns the check.
    F_SEFAZ = forms::Create<TF_SEFAZ>(this);
    verificacao_ = std::make_unique<VerificacaoExpedicao>(*F_SEFAZ);
    verificacao_->OnAndamento = [this] { MostraAndamento(); };
    verificacao_->OnPedidoConcluido = [this] { Repinta(); };
}

void TF_ExpedicaoNovoConsultaClienteSefaz::FormDestroy(forms::TObject* Sender) {
    TF_Single_Form5::FormDestroy(Sender);
    // The reverse of FormCreate: the check goes first, because it refers to the lookup form freed
    // next.
    verificacao_.reset();
    if (F_SEFAZ != nullptr) F_SEFAZ->Free();
    F_SEFAZ = nullptr;
}

void TF_ExpedicaoNovoConsultaClienteSefaz::FormShow(forms::TObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    // Each new showing may run the check once, starting from an empty report.
    consultou_ = false;
    LimpaResultado();
}

// Later activations (an error dialog closing) do not start it again.
void TF_ExpedicaoNovoConsultaClienteSefaz::FormActivate(forms::TObject*) {
    if (consultou_) return;
    // Set before the check starts: the check shows progress and processes messages, so another
    // activation can arrive while it is still running and must return at once.
    consultou_ = true;
    executaConsultaSefaz();
}

void TF_ExpedicaoNovoConsultaClienteSefaz::LimpaResultado() {
    // The control and the check's report are emptied together, because MostraAndamento compares
    // their line counts.
    redtResultado->ClearLines();
    verificacao_->LimpaResultado();
}

void TF_ExpedicaoNovoConsultaClienteSefaz::MostraAndamento() {
    const VerificacaoExpedicao& v = *verificacao_;
    lblConsultandoRomaneio->SetCaption(v.LegendaConsulta);
    // A maximum of 0 is not passed on. The maximum goes before the position, which would otherwise
    // be set against the old range.
    if (v.ProgressoMaximo > 0) barraProgressoConsulta->Max = v.ProgressoMaximo;
    barraProgressoConsulta->Position = v.ProgressoPosicao;
    // More lines on screen than in the report means the report was begun again, so the screen is
    // cleared. Otherwise only the new lines are added: with 5 shown and 8 in the report, indexes
    // 5, 6 and 7 follow.
    if (redtResultado->ColoredLines().size() > v.Relatorio.size()) redtResultado->ClearLines();
    for (std::size_t i = redtResultado->ColoredLines().size(); i < v.Relatorio.size(); ++i)
        redtResultado->AddLine(v.Relatorio[i].Texto, Cor(v.Relatorio[i].Cor));
}

// Between two orders, never inside a lookup.
void TF_ExpedicaoNovoConsultaClienteSefaz::Repinta() {
    // Skipped while the form is hidden, since executaConsultaSefaz can also be called without
    // showing it.
    if (Showing()) forms::Application().ProcessMessages();
}

void TF_ExpedicaoNovoConsultaClienteSefaz::executaConsultaSefaz() {
    // Its destructor copies the results when the function is left, so the form's fields are filled
    // even if the check ends by an exception.
    struct Resultado {
        TF_ExpedicaoNovoConsultaClienteSefaz& tela;
        ~Resultado() {
            tela.bloqueado = tela.verificacao_->bloqueado;
            tela.qtdeNaoConsultado = tela.verificacao_->qtdeNaoConsultado;
            tela.sMsg = tela.verificacao_->sMsg;
        }
    } resultado{*this};
    verificacao_->romaneioConsulta = romaneioConsulta;
    verificacao_->ConsultaRomaneioSefaz();
}

void TF_ExpedicaoNovoConsultaClienteSefaz::gerenciaConsultaClienteSefaz(double romaneio) {
    // Stored before ShowModal, because the check that starts on activation reads it.
    romaneioConsulta = romaneio;
    if (RomaneioPossuiConsultaSefaz(romaneio)) {
        ShowModal();
        return;
    }
    bloqueado = false;
    qtdeNaoConsultado = 0;
}

bool TF_ExpedicaoNovoConsultaClienteSefaz::validarPedidosSemConsulta() {
    // Abort leaves by an exception, so a caller does not get false for a missing right; false
    // means that the password step did not pass.
    if (!SessaoLiberaPedidoSemSintegra()) {
        forms::MessageDlg(kMsgSemPermissaoLiberarRomaneio, forms::mtWarning, {forms::mbOK});
        rtl::Abort();
    }
    // Owned releases the login form on return, after Conectou has been read.
    forms::Owned<TF_ExpedicaoLogin> login = forms::CreateOwned<TF_ExpedicaoLogin>(this);
    login->ShowModal();
    return login->Conectou;
}

}  // namespace aprovacoes
