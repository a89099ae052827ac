#pragma once
// The registry answer as the lookup leaves it for its callers.
#include <string>

namespace aprovacoes {

enum class TTipoDocumentoConsulta { tdCNPJ, tdIE, tdCPF };

// "CNPJ", "IE" or "CPF".
std::string NomeDocumento(TTipoDocumentoConsulta Tipo);

struct TXMLCadastro {
    std::string XML;               // the whole answer, as received or cached
    std::string SituacaoRetorno;   // first cStat; empty when no usable answer was read
    std::string MotivoRetorno;     // first xMotivo, or why no usable answer was read
    std::string SituacaoCadastro;  // cSit of the registration ("1": enabled)
    std::string Nome;
    std::string Fantasia;
    std::string CNPJ;
    std::string IE;
    std::string Endereco;
    std::string Numero;
    std::string Bairro;
    std::string Cidade;
    std::string CEP;
    std::string UF;
    std::string RegimeApuracao;
    std::string CNAE;
};

// The three texts the lookup dialog shows for the registration read.
struct TPainelCadastro {
    std::string Nome;      // L_nome
    std::string Endereco;  // R_endereco1
    std::string CEP;       // L_cep
};

}  // namespace aprovacoes
