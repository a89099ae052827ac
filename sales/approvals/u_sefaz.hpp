#pragma once
// TF_SEFAZ ("Consulta Cadastro"): the state tax-registry lookup as a form.
//
// Used hidden, it is the IConsultaCadastro the order list and the expedition
// check hold: ConsultaCNPJ runs one lookup (ConsultaSefaz) and leaves its
// progress on LProgresso and the registration on the labels of Panel1.
// Pending window messages are processed at each progress step only while
// this form shows: a hidden lookup runs inside its caller's work (the order's
// save transaction among them), where no other handler may run.
//
// Shown by ConsultaNovoCNPJ, it is the dialog: the user picks the state, runs
// the lookup, sees the registry's address beside the one the postal-code
// service gives for the registry's postal code, chooses one and confirms.
#include <chrono>
#include <string>

#include "platform/forms/form.hpp"
#include "platform/forms/stdctrls.hpp"
#include "sales/approvals/consulta_cadastro.hpp"
#include "sales/approvals/consulta_sefaz.hpp"
#include "sales/approvals/u_cep.hpp"
#include "sales/approvals/xml_cadastro.hpp"

namespace aprovacoes {

// Results of the dialog besides those of the lookup.
inline constexpr int kCadastroCepNaoEncontrado = 3;  // the registry's postal code is unknown to the service

class TF_SEFAZ : public forms::TForm, public IConsultaCadastro {
    FORMS_CLASS(TF_SEFAZ, forms::TForm)

private:
    ConsultaSefaz consulta_;

public:
    explicit TF_SEFAZ(forms::TComponent* owner);

    forms::TLabel* LTipoDocumento = nullptr;
    forms::TEdit* edDocumento = nullptr;
    forms::TComboBox* cmbUF = nullptr;
    forms::TButton* cxButton1 = nullptr;
    forms::TLabel* LProgresso = nullptr;
    forms::TPanel* Panel1 = nullptr;
    forms::TLabel* L_nome = nullptr;
    forms::TRadioButton* R_endereco1 = nullptr;
    forms::TRadioButton* R_endereco2 = nullptr;
    forms::TLabel* L_cep = nullptr;
    forms::TButton* b_confirmar = nullptr;

    // The last lookup (kept until the next one); on OK of the dialog its
    // address fields hold the chosen address.
    TXMLCadastro& XMLCadastro;

    // One lookup, the form as it is (hidden for the callers): 0 enabled, 1
    // not enabled, -1 a rejection the registry answered, 9 no usable answer.
    int ConsultaCNPJ(double CodigoEmpresa, const std::string& CNPJ, const std::string& UF);
    int ConsultaCNPJ(double CodigoEmpresa, const std::string& CNPJ, const std::string& UF,
                     std::chrono::milliseconds TempoLimite);
    RespostaConsultaCadastro Consulta(double CodigoEmpresa, const std::string& CNPJ, const std::string& UF,
                                      std::chrono::milliseconds TempoLimite) override;

    // The dialog for one CNPJ; returns, however it was closed, -1 (no lookup
    // ran), the lookup's result, 3 (the registry's postal code is unknown to
    // the postal-code service) or 9 (the lookup or the postal-code service
    // failed).
    int ConsultaNovoCNPJ(double CodigoEmpresa, const std::string& CNPJ);

    // Empties XMLCadastro; the company is not used.
    void Inicializa(double CodigoEmpresa);
    std::string NomeDocumento() const { return aprovacoes::NomeDocumento(_TipoDocumento); }

    void FormCreate(forms::TObject* Sender);
    void FormDestroy(forms::TObject* Sender);
    void FormShow(forms::TObject* Sender);
    void cmbUFKeyPress(forms::TObject* Sender, char32_t& Key);
    void cxButton1Click(forms::TObject* Sender);
    void b_confirmarClick(forms::TObject* Sender);

    // The postal-code lookup of the dialog, made with the form.
    TF_CEP* F_CEP() const { return _F_CEP; }

private:
    void Progresso(const std::string& Texto);
    void MostraCadastro();

    double _CodigoEmpresa = 0;
    TTipoDocumentoConsulta _TipoDocumento = TTipoDocumentoConsulta::tdCNPJ;
    std::string _Documento;
    int _Resultado = -1;  // until a lookup ran
    TF_CEP* _F_CEP = nullptr;
    int v_Height = 0;
};

}  // namespace aprovacoes
