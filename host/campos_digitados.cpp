/*
 * Turns NOME=VALOR texts into checked values and enters them in the certificate form.
 * LeCamposDigitados takes the file's lines first and then the command line's, and hands each to
 * Acrescenta, which finds the field in kCampos and has Confere test the value before it is stored.
 * AplicaCamposDigitados later converts the stored texts without testing them again, so it depends
 * on that check. The help text comes from the same table.
 */
#include "host/campos_digitados.hpp"

#include <algorithm>
#include <array>
#include <fstream>
#include <optional>
#include <string_view>

#include "platform/rtl/convert.hpp"
#include "platform/rtl/datetime.hpp"
#include "platform/rtl/strutils.hpp"

namespace host {

namespace {

// The kind selects the test in Confere, the wording in Formato and the way into the form in
// AplicaCamposDigitados; a new kind needs a case in all three.
enum class Tipo {
    Texto,    // an edit of one line
    Inteiro,  // copies: digits only
    Data,     // dd/mm/aaaa, or empty for none
    Hora,     // HH:MM
    Marca,    // a check box
    Escolha,  // the document kind, item 0 to 2
    Linhas,   // the memo, one line per entry
    Modelo,   // the guide model: a whole number
};

// The name is what the user types and, for Texto fields, also the component name that Edit looks
// up in the form.
struct Campo {
    const char* nome;
    const char* legenda;
    Tipo tipo;
};

// In the order the form declares them.
constexpr std::array kCampos{
    Campo{"AdrockRadioGroup1", "tipo do documento: 0 Guia de Trânsito, 1 Certificado Sanitário, 2 Certificado Adicional",
          Tipo::Escolha},
    Campo{"edSerie", "série", Tipo::Texto},
    Campo{"edGrau2", "unidade da temperatura (GRAUS)", Tipo::Texto},
    Campo{"edVias", "quantidade de vias", Tipo::Inteiro},
    Campo{"edGrau1", "temperatura", Tipo::Texto},
    Campo{"edit_notas", "notas fiscais", Tipo::Texto},
    Campo{"edit_consignatario", "consignatário", Tipo::Texto},
    Campo{"edit_destino", "destino", Tipo::Texto},
    Campo{"CheckBox1", "Imprime Data de Validade", Tipo::Marca},
    Campo{"AdrockDateTimeEdit3", "Hora Lacre", Tipo::Hora},
    Campo{"edtPontoEmbarque", "desdobramento: ponto de embarque", Tipo::Texto},
    Campo{"edtMarca", "desdobramento: marca", Tipo::Texto},
    Campo{"edtEstabelecimentoOrigem", "desdobramento: estabelecimento de origem", Tipo::Texto},
    Campo{"edtRemetente", "desdobramento: remetente", Tipo::Texto},
    Campo{"edtEmbarcador", "desdobramento: embarcador", Tipo::Texto},
    Campo{"CheckBox2", "Com Desdobramento de Transferência", Tipo::Marca},
    Campo{"EdtSIF", "SIF", Tipo::Texto},
    Campo{"Memo1", "Observações Corpo (uma linha por vez)", Tipo::Linhas},
    Campo{"edObsGeral", "Observação Geral (em maiúsculas)", Tipo::Texto},
    Campo{"edit_embarcador", "embarcador", Tipo::Texto},
    Campo{"edit_remetente", "remetente", Tipo::Texto},
    Campo{"edit_data_emissao", "data de emissão", Tipo::Data},
    Campo{"ModeloGuia", "modelo da guia (Halvern: 0 ou outro)", Tipo::Modelo},
};

const char* Formato(Tipo tipo) {
    switch (tipo) {
        case Tipo::Texto: return "texto de uma linha";
        case Tipo::Inteiro: return "número inteiro, 0 ou mais";
        case Tipo::Data: return "dd/mm/aaaa, vazio para nenhuma";
        case Tipo::Hora: return "HH:MM, de 00:00 a 23:59";
        case Tipo::Marca: return "sim ou não";
        case Tipo::Escolha: return "0, 1 ou 2";
        case Tipo::Linhas: return "texto de uma linha; repita o campo para mais linhas";
        case Tipo::Modelo: return "número inteiro";
    }
    return "";
}

// The match is exact, case included. The reference points into the constant table, so it stays
// valid.
const Campo& Busca(const std::string& nome) {
    for (const Campo& c : kCampos)
        if (nome == c.nome) return c;
    throw CampoInvalido("campo desconhecido do formulário de certificado: " + nome +
                        " (dovrantis-host --help lista os campos)");
}

// Empty text is refused, and so are signs, blanks and separators.
bool SoDigitos(std::string_view texto) {
    return !texto.empty() && std::all_of(texto.begin(), texto.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// An empty optional means the text was not understood, which is different from a plain no; callers
// must test the optional before its value.
std::optional<bool> LeMarca(const std::string& valor) {
    const std::string v = rtl::LowerCase(valor);
    if (v == "sim" || v == "s" || v == "1") return true;
    if (v == "não" || v == "nao" || v == "n" || v == "0") return false;
    return std::nullopt;
}

// Hours take one or two digits and minutes exactly two: "7:05" passes, "7:5" and "24:00" do not.
// "12:30:00" fails too, because everything after the first colon must be digits. The lengths are
// tested before std::stoi, so it cannot overflow.
bool HoraValida(const std::string& valor) {
    const std::size_t dois_pontos = valor.find(':');
    if (dois_pontos == std::string::npos) return false;
    const std::string horas = valor.substr(0, dois_pontos), minutos = valor.substr(dois_pontos + 1);
    if (!SoDigitos(horas) || horas.size() > 2 || !SoDigitos(minutos) || minutos.size() != 2) return false;
    return std::stoi(horas) <= 23 && std::stoi(minutos) <= 59;
}

// The value as its control would take it; throws CampoInvalido otherwise.
void Confere(const Campo& campo, const std::string& valor) {
    // This always throws, so the cases below reach their return only with an accepted value.
    auto recusa = [&](const std::string& motivo) {
        throw CampoInvalido("valor inválido para " + std::string(campo.nome) + " (" + campo.legenda + "): \"" + valor +
                            "\": " + motivo);
    };
    // Holds for the memo as well: each of its lines arrives as an entry of its own.
    if (valor.find_first_of("\r\n") != std::string::npos) recusa("um campo de uma linha não aceita quebra de linha");
    switch (campo.tipo) {
        case Tipo::Texto:
        case Tipo::Linhas: return;
        case Tipo::Inteiro:
            // Empty is allowed and is entered as 0 copies.
            if (!valor.empty() && (!SoDigitos(valor) || valor.size() > 9))
                recusa("use um número inteiro de vias, 0 ou mais");
            return;
        case Tipo::Data: {
            rtl::TDateTime data = 0;
            // Blank text stands for no date and skips the calendar test.
            if (!rtl::Trim(valor).empty() && !rtl::TryStrToDate(rtl::Trim(valor), data))
                recusa("use uma data dd/mm/aaaa que exista");
            return;
        }
        case Tipo::Hora:
            if (!HoraValida(valor)) recusa("use HH:MM, de 00:00 a 23:59");
            return;
        case Tipo::Marca:
            if (!LeMarca(valor)) recusa("use sim ou não");
            return;
        case Tipo::Modelo: {
            // A leading minus is set aside before the digit test: "-12" is tested as "12", and "-"
            // alone leaves nothing and is refused. Nine digits at most keep the later std::stoi
            // within a 32-bit int.
            const std::string_view digitos = !valor.empty() && valor.front() == '-' ? std::string_view(valor).substr(1)
                                                                                     : std::string_view(valor);
            if (!SoDigitos(digitos) || digitos.size() > 9) recusa("use um número inteiro");
            return;
        }
        case Tipo::Escolha:
            if (valor != "0" && valor != "1" && valor != "2")
                recusa("use 0 (Guia de Trânsito), 1 (Certificado Sanitário) ou 2 (Certificado Adicional)");
            return;
    }
}

void Acrescenta(CamposDigitados& campos, const std::string& atribuicao, const std::string& onde) {
    // Only the first equals sign separates, so "edSerie=A=B" gives the value "A=B". The name is
    // trimmed; the value keeps its blanks.
    const std::size_t igual = atribuicao.find('=');
    if (igual == std::string::npos)
        throw CampoInvalido(onde + "esperava NOME=VALOR, não \"" + atribuicao + "\"");
    const std::string nome = rtl::Trim(atribuicao.substr(0, igual));
    const std::string valor = atribuicao.substr(igual + 1);
    const Campo& campo = Busca(nome);
    Confere(campo, valor);
    // The memo is the one field that may be repeated; its lines keep the order given.
    if (campo.tipo == Tipo::Linhas) {
        campos.memo.push_back(valor);
        return;
    }
    // The file and the command line fill the same list, so an option cannot override a value from
    // the file: it is refused as a repetition.
    for (const auto& [dado, _] : campos.valores)
        if (dado == nome) throw CampoInvalido("o campo " + nome + " foi informado mais de uma vez");
    campos.valores.emplace_back(nome, valor);
}

forms::TEdit& Edit(certificados::TF_CertificadoInspecao& f, const std::string& nome) {
    // A component of another class gives null here, just as a missing one does. The name comes
    // from kCampos, so this is a mismatch between table and form, not wrong input, hence
    // std::logic_error.
    auto* edit = dynamic_cast<forms::TEdit*>(f.FindComponent(nome));
    if (edit == nullptr) throw std::logic_error("o formulário de certificado não tem a caixa de texto " + nome);
    return *edit;
}

}  // namespace

CamposDigitados LeCamposDigitados(const std::vector<std::string>& atribuicoes, const std::string& arquivo) {
    CamposDigitados campos;
    if (!arquivo.empty()) {
        std::ifstream in(arquivo, std::ios::binary);
        if (!in) throw CampoInvalido("não foi possível ler o arquivo de campos " + arquivo);
        std::string linha;
        for (int numero = 1; std::getline(in, linha); ++numero) {
            // std::getline cuts only at the line feed; a carriage return left from a CRLF file
            // would be refused by Confere as a line break.
            if (!linha.empty() && linha.back() == '\r') linha.pop_back();
            // Skipped lines still count, so the number in a message is the one an editor shows.
            // The # may be indented.
            if (rtl::Trim(linha).empty() || rtl::Trim(linha).front() == '#') continue;
            Acrescenta(campos, linha, arquivo + ", linha " + std::to_string(numero) + ": ");
        }
    }
    for (const std::string& a : atribuicoes) Acrescenta(campos, a, "--campo: ");
    return campos;
}

// Values are entered in the order they were given, not in table order, and the memo comes last.
// Apart from Texto and Marca, each kind has a single field in kCampos and goes to a fixed member;
// a second field of such a kind would land in the same place.
void AplicaCamposDigitados(certificados::TF_CertificadoInspecao& f, const CamposDigitados& campos) {
    for (const auto& [nome, valor] : campos.valores) {
        const Campo& campo = Busca(nome);
        switch (campo.tipo) {
            case Tipo::Escolha: f.AdrockRadioGroup1->SetItemIndex(std::stoi(valor)); break;
            case Tipo::Inteiro: f.edVias->SetValue(valor.empty() ? 0 : std::stod(valor)); break;
            case Tipo::Data: f.edit_data_emissao->UserType(valor); break;
            case Tipo::Hora: {
                const std::size_t dois_pontos = valor.find(':');
                // "7:05" becomes hour 7, minute 5, with no seconds.
                f.AdrockDateTimeEdit3->SetTime(
                    rtl::EncodeTime(std::stoi(valor.substr(0, dois_pontos)), std::stoi(valor.substr(dois_pontos + 1)), 0, 0));
                break;
            }
            // CheckBox1 and CheckBox2 are the only fields of this kind; a third would be taken for
            // CheckBox2.
            case Tipo::Marca:
                (nome == "CheckBox1" ? f.CheckBox1 : f.CheckBox2)->SetChecked(*LeMarca(valor));
                break;
            case Tipo::Texto: Edit(f, nome).UserType(valor); break;
            case Tipo::Modelo: f.ModeloGuia = std::stoi(valor); break;
            // Never stored in valores: Acrescenta puts these lines in memo.
            case Tipo::Linhas: break;
        }
    }
    // With no lines given the memo keeps the text it has. Otherwise the lines replace it, with a
    // break between them and none at the end: "a" and "b" give "a\r\nb".
    if (!campos.memo.empty()) {
        std::string texto;
        for (std::size_t i = 0; i < campos.memo.size(); ++i) texto += (i ? "\r\n" : "") + campos.memo[i];
        f.Memo1->SetText(texto);
    }
}

std::string DescricaoDosCampos() {
    std::string out;
    for (const Campo& c : kCampos)
        out += "  " + std::string(c.nome) + std::string(std::max<std::size_t>(1, 26 - std::string_view(c.nome).size()), ' ') +
               c.legenda + " (" + Formato(c.tipo) + ")\n";
    return out;
}

}  // namespace host
