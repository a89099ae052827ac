#pragma once
// The postal-code lookup behind TF_CEP, without its screen: resolves a postal
// code through IKPLCep and completes the ERP's own city and postal-code
// tables (ZAVRO_FIN.CIDADE, ZAVRO_FIN.CEP) with what the service returned,
// on the shared connection "Data_Base", without a commit of its own.
#include <string>
#include <vector>

#include "sales/approvals/ws_cep.hpp"

namespace aprovacoes {

inline constexpr int kCepEncontrado = 0;
inline constexpr int kCepNaoEncontrado = -1;
inline constexpr int kCepFalhaServico = 9;

struct TDadosCEP {
    double IDCidade = 0;
    std::string CodigoMunicipio;
    std::string CEP;  // five digits, "-", three digits
    std::string Endereco;
    std::string UF;
    std::string Municipio;
    std::string Bairro;
};

// One row of the search by address.
struct TLinhaPesquisaCep {
    std::string Cep;
    std::string Endereco;
    std::string Bairro;
    std::string Municipio;
    std::string Uf;
};

// pInfo: "SR:<server address> CL:<client address> DB:<database> U:<this
// process's OS user> UC:<database session user>", read on "Data_Base".
std::string RetornaInfoSessao();

class ConsultaCEP {
public:
    explicit ConsultaCEP(ConfiguracaoServicoCep Configuracao = ConfiguracaoServicoCep::DoAmbiente());

    TDadosCEP Dados;

    // pCEP as "78000-000": 0 resolved (Dados filled, local tables completed
    // from the first address the service returned), -1 not found or not in
    // that form (then the service is not called), 9 the service or the local
    // tables failed (Dados keeps what was filled before the failure).
    int Consulta(const std::string& pCEP);
    void Inicializa();
    // The city by state and exact name (inserted under a fresh key when
    // missing), then the postal code (inserted when missing, never updated).
    void SincronizaTabelas();
    // The search of the form: errors propagate.
    std::vector<TLinhaPesquisaCep> PesquisaEndereco(const std::string& Endereco, const std::string& Bairro,
                                                    const std::string& Municipio, const std::string& Uf, int Limite);

private:
    ConfiguracaoServicoCep configuracao_;
};

}  // namespace aprovacoes
