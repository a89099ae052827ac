/*
 * Turns an exception that reached the application into something the user can act on. Translate
 * divides on the accounting marker: an ordinary message goes through the server's translation into
 * Memo1 and a modal dialog, while a marked one has the server record its inconsistencies, lists
 * them in their own form and then resets them. The same form serves one error after another, so
 * Memo1 and sMensagemTecnica are overwritten each time.
 */
#include "core/host/u_erro.hpp"

#include "core/host/u_processar_contabilizacao_inconsistencia.hpp"
#include "platform/data/errors.hpp"
#include "platform/data/query.hpp"
#include "platform/forms/application.hpp"
#include "platform/rtl/variant.hpp"

namespace biblioteca {

TF_Erro* F_Erro = nullptr;

TF_Erro::TF_Erro(forms::TComponent* owner) : forms::TForm(owner) {
    SetName("F_Erro");
    SetCaption("Mensagem");
    BorderStyle = forms::bsNone;
    Position = forms::poScreenCenter;
    Color = forms::clWhite;
    SetBounds(0, 0, 420, 180);

    Image1 = new forms::TImage(this);
    Image1->SetName("Image1");
    Image1->SetParent(this);
    Image1->Align = forms::alClient;
    Image1->Stretch = true;

    Image2 = new forms::TImage(this);
    Image2->SetName("Image2");
    Image2->SetParent(this);
    Image2->SetBounds(12, 12, 32, 32);

    PopupMenu1 = new forms::TPopupMenu(this);
    PopupMenu1->SetName("PopupMenu1");
    Copiarinformaestcnicas1 = PopupMenu1->AddItem("Copiarinformaestcnicas1", "Copiar informações técnicas", 0,
                                                  forms::Bind(this, &TF_Erro::Copiarinformaestcnicas1Click));
    // The form has no border and so no title bar to close it by; this item, with Enter as its
    // shortcut, and SpeedButton1 share the handler that ends the dialog.
    Fechar1 = PopupMenu1->AddItem("Fechar1", "Fechar", forms::ShortCut(forms::VK_RETURN),
                                  forms::Bind(this, &TF_Erro::SpeedButton1Click));

    Memo1 = new forms::TMemo(this);
    Memo1->SetName("Memo1");
    Memo1->SetParent(this);
    Memo1->SetBounds(56, 12, 350, 120);
    Memo1->ReadOnly = true;
    Memo1->Color = forms::clWhite;
    Memo1->Font.Color = forms::clNavy;
    Memo1->SetPopupMenu(PopupMenu1);

    SpeedButton1 = new forms::TSpeedButton(this);
    SpeedButton1->SetName("SpeedButton1");
    SpeedButton1->SetParent(this);
    SpeedButton1->SetCaption("&OK");
    SpeedButton1->Flat = true;
    SpeedButton1->Font.Style = {forms::fsBold};
    SpeedButton1->Font.Color = forms::clNavy;
    SpeedButton1->SetBounds(330, 144, 75, 25);
    SpeedButton1->OnClick = forms::Bind(this, &TF_Erro::SpeedButton1Click);
}

void TF_Erro::Translate(forms::TObject*, const std::exception& e) {
    const std::string mensagem = e.what();
    // The marker may stand anywhere in the text, but only in capitals: a message with "ctb_online"
    // is shown as an ordinary error.
    if (mensagem.find(kMarcaContabilizacaoOnline) == std::string::npos) {
        sMensagemTecnica = mensagem;
        // With the connection gone the server cannot be asked: the dialog
        // says so itself, and the driver's text stays in the copy only.
        const auto* banco = dynamic_cast<const data::EDBEngineError*>(&e);
        if (banco && banco->ConnectionLost())
            Memo1->SetText(kMensagemConexaoPerdida);
        else
            MostraMensagem(mensagem);
        ShowModal();
    } else {
        ProcessaInconsistenciasContabeis();
    }
}

// The server's translation, run on the shared connection: inside an open
// transaction it runs under its own savepoint, so it still answers after the
// statement that failed.
void TF_Erro::MostraMensagem(const std::string& mensagem) {
    data::TQuery traducao;
    traducao.SQL.Add("select zavro.pkg_erro__mensagem_erro(CAST(:1 AS text)) AS mensagem from dual");
    // Bound as a parameter, so quotes inside the message cannot break the statement; the CAST
    // tells the server the parameter's type.
    traducao.ParamByName("1").AsString(mensagem);
    traducao.Open();
    Memo1->SetText(rtl::VarToStr(traducao.FieldByName("mensagem").Value()));
}

void TF_Erro::ProcessaInconsistenciasContabeis() {
    {
        // This runs outside the try below: if recording fails, nothing is reset and the exception
        // goes straight to the caller.
        data::TQuery grava;
        grava.SQL.Add("CALL zavro_fis.pkg_inconsistencia_contabil__grava_inconsistencia()");
        grava.ExecSQL();
    }
    // The list is freed and the inconsistencies reset whatever happens once
    // they were recorded; a failure then goes on to the caller.
    auto zera = [] {
        data::TQuery zera;
        // Both steps travel as one DO block, so a failing CALL also keeps the DELETE from running.
        zera.SQL.Add("DO $$ BEGIN");
        zera.SQL.Add("  CALL zavro_fis.pkg_inconsistencia_contabil__zera_inconsistencia();");
        zera.SQL.Add("  DELETE FROM zavro_fis.inconsistencia_contabilizacao;");
        zera.SQL.Add("END $$");
        zera.ExecSQL();
    };
    auto libera = [] {
        TF_ProcessarContabilizacaoInconsistencia* lista = F_ProcessarContabilizacaoInconsistencia;
        // The variable is cleared before the form is freed, so it never points at a destroyed
        // object; a form that was never created leaves it null and nothing is freed.
        F_ProcessarContabilizacaoInconsistencia = nullptr;
        if (lista) lista->Free();
    };
    try {
        forms::Application().CreateForm(F_ProcessarContabilizacaoInconsistencia);
        data::TQuery& inconsistencias = F_ProcessarContabilizacaoInconsistencia->Q_Inconsistencia;
        // Closing first makes Open run the select again, so the list includes the rows recorded
        // just above.
        inconsistencias.Close();
        inconsistencias.Open();
        if (!inconsistencias.IsEmpty()) F_ProcessarContabilizacaoInconsistencia->ShowModal();
    } catch (...) {
        // The list goes before the reset because its query reads the table being emptied. A second
        // failure in zera is swallowed so that the rethrow below passes on the original exception.
        libera();
        try {
            zera();
        } catch (...) {
        }
        throw;
    }
    libera();
    // On the normal path a failed reset is not swallowed: it reaches the caller.
    zera();
}

void TF_Erro::SpeedButton1Click(forms::TObject*) { SetModalResult(forms::mrOk); }

void TF_Erro::Copiarinformaestcnicas1Click(forms::TObject*) {
    // Joins what the user saw with the raw text, so after a lost connection the driver's own
    // message can still be obtained here.
    forms::Clipboard().AsText = "****** Mensagem Exibida ******\r\n" + Memo1->Text() +
                                "\r\n\r\n****** Mensagem Técnica ******\r\n" + sMensagemTecnica + "\r\n";
}

}  // namespace biblioteca
