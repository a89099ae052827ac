#pragma once
// The page footers that are methods of the host's certificate form
// (ImprimeRodapeCertificadoMirandel, the transit-guide footers): tables of
// cells printed with every column moved right by the form's
// DeslocamentoColuna, the value rules those footers share, and the list of
// the document's inspection numbers, each 5 columns right of the one before.
#include <string>

#include "printing/certificates/host_form/certificado_inspecao.hpp"
#include "printing/toolkit/celulas.hpp"
#include "printing/toolkit/regras_comuns.hpp"
#include "printing/toolkit/regras_valor.hpp"

namespace certificados::rodape_formulario {

// What the cells read: the form, its items query on the row it stands on.
struct Contexto {
    const TF_CertificadoInspecao& form;
    std::string campo(const std::string& nome) const { return form.Q_ItensImpressao->FieldByName(nome).AsString(); }
};

using Regra = impressao::Regra<Contexto>;
using Tabela = impressao::TabelaDeCelulas<Contexto>;
using EditDoFormulario = forms::TEdit* TF_CertificadoInspecao::*;

// The billing method "calculo_faturamento" is "METODO_C" (NULL is not);
// read anew on every call.
bool MetodoC();
// IMPRIME_DADOS_CERTIFICADO of Q_Verifica_Imprime_Dados, read as a number,
// is 1.
bool ImprimeDados(const Contexto& c);

// Prints the table in its order on RDprint1, every column moved by
// DeslocamentoColuna.
void ImprimeNoDeslocamento(const TF_CertificadoInspecao& form, const Tabela& tabela);

// Closes and reopens Q_SIF; from its first row to its end prints `prefixo`
// and the row's SIF on `linha` at `coluna` + DeslocamentoColuna, then adds 5
// to DeslocamentoColuna. The shift is back to its value at the call on every
// way out, a failure in the middle of the list included.
void ImprimeListaDeSifs(TF_CertificadoInspecao& form, int linha, int coluna, const std::string& prefixo);
// The same list over a shift the caller keeps (a layout's column base)
// instead of DeslocamentoColuna, put back the same way.
void ImprimeListaDeSifs(TF_CertificadoInspecao& form, int& deslocamento, int linha, int coluna,
                        const std::string& prefixo);

// ---- the rules the footers share

// A fixed text; the items row's field as text.
using impressao::comuns::Campo, impressao::comuns::Texto;
// The value only when ImprimeDados holds / does not hold.
Regra ComDados(Regra regra);
Regra SemDados(Regra regra);
// The typed invoices (as typed, blanks count), else the row's NOTAS.
Regra Notas();
Regra Serie();
// edGrau1, one blank, edGrau2.
Regra Graus();
// An edit's text when it is not empty (as typed), else the value.
Regra Digitado(EditDoFormulario edit, Regra senao);
// The transfer split: the split edit whenever CheckBox2 is ticked, else the value.
Regra Desdobrado(EditDoFormulario edit, Regra senao);
// Typed (blanks count), else "DIVERSOS", else ConsignatarioInicial.
Regra Consignatario();
// Typed (blanks count), else "DIVERSOS", else the row's DESTINO.
Regra Destino();
// PesoRodape ",0.000" and QuantidadeRodape ",0.00", as the form holds them.
Regra PesoRodape();
Regra QuantidadeRodape();
// The seal time, only when one is set.
Regra HoraLacre();
// The copies as "00", only above 0 unless the variant says otherwise.
Regra Vias(impressao::regras::Copias variante = impressao::regras::Copias::SoAcimaDeZero);
// Slice n (1 or 2) of the row's certificate observation: 82 characters,
// trimmed, line breaks as blanks; nothing once what is left is blank.
Regra FatiaDaObservacao(int n);
// The text of edObsGeral.
Regra ObservacaoGeral();
// CIDADE and NOME_EMPRESA of Q_Empresa.
Regra Cidade();
Regra NomeEmpresa();

}  // namespace certificados::rodape_formulario
