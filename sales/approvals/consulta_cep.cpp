/*
 * Resolves a postal code through a remote service, keeps the first address in Dados and adds the
 * city and postal code to the local tables when they are missing. Consulta clears Dados, checks
 * the form of the code, calls the service, fills Dados and only then runs SincronizaTabelas, which
 * takes its input from Dados. Consulta turns network, database and conversion errors into a result
 * code, while PesquisaEndereco lets them through and leaves Dados and the tables alone.
 */
#include "sales/approvals/consulta_cep.hpp"

#include <pwd.h>
#include <unistd.h>

#include "core/shared/u_zavro.hpp"
#include "platform/data/errors.hpp"
#include "platform/data/query.hpp"
#include "platform/net/errors.hpp"
#include "platform/rtl/convert.hpp"
#include "platform/rtl/strutils.hpp"
#include "sales/approvals/texto_cadastro.hpp"
#include "sales/consulta_vinculada.hpp"

namespace aprovacoes {

namespace {

// Uses the effective user of the process. getpwuid returns null when the user id has no account
// entry, and the result is then empty.
std::string UsuarioSistemaOperacional() {
    const passwd* conta = getpwuid(geteuid());
    return conta && conta->pw_name ? conta->pw_name : "";
}

}  // namespace

std::string RetornaInfoSessao() {
    data::TQuery consulta;
    // In PostgreSQL the address functions give null on a Unix-socket connection, and `||` with a
    // null makes the whole text null; the coalesce calls keep the other parts.
    vendas::Abre(consulta, R"SQL(SELECT 'SR:' || coalesce(host(inet_server_addr()), '') ||
       ' CL:' || coalesce(host(inet_client_addr()), '') ||
       ' DB:' || current_database() ||
       ' U:' || coalesce(CAST(:USUARIO_SO AS varchar), '') ||
       ' UC:' || session_user INFO)SQL",
                 {{"USUARIO_SO", UsuarioSistemaOperacional()}});
    return consulta.IsEmpty() ? std::string() : consulta.FieldByName("INFO").AsString();
}

ConsultaCEP::ConsultaCEP(ConfiguracaoServicoCep Configuracao) : configuracao_(std::move(Configuracao)) {}

void ConsultaCEP::Inicializa() { Dados = TDadosCEP{}; }

int ConsultaCEP::Consulta(const std::string& pCEP) {
    // Positions count from 1. "78000-000" passes, "78000000" is refused for its length. Only
    // length and hyphen are tested, not the digits.
    if (rtl::Length(pCEP) != 9 || rtl::Copy(pCEP, 6, 1) != "-") {
        Inicializa();
        return kCepNaoEncontrado;
    }
    Inicializa();
    try {
        // The service gets the code without its hyphen: "78000-000" becomes "78000000".
        const std::string digitos = rtl::Delete(pCEP, 6, 1);
        const CepStructArray enderecos =
            GetIKPLCep(configuracao_)->ConsultaCep(configuracao_.hashAut, digitos, RetornaInfoSessao());
        if (enderecos.empty()) return kCepNaoEncontrado;
        const CepStruct& primeiro = enderecos.front();
        Dados.CodigoMunicipio = primeiro.cod_munic;
        Dados.CEP = CepComHifen(primeiro.cep);
        Dados.Endereco = primeiro.endereco;
        Dados.UF = primeiro.uf;
        Dados.Municipio = primeiro.nome_munic;
        Dados.Bairro = primeiro.bairro;
        // Stays inside the try: if a table fails, the caller gets kCepFalhaServico with the
        // address already in Dados.
        SincronizaTabelas();
        return kCepEncontrado;
    } catch (const net::ENetError&) {
        return kCepFalhaServico;
    } catch (const data::EDatabaseError&) {
        return kCepFalhaServico;
    } catch (const rtl::EConvertError&) {
        // Reached when the service's city code is not a number, which SincronizaTabelas needs for
        // a new city.
        return kCepFalhaServico;
    }
}

// The city comes first because the postal code's row stores its key, found or new, from
// Dados.IDCidade.
void ConsultaCEP::SincronizaTabelas() {
    data::TQuery cidade;
    vendas::Abre(cidade, "select id_cidade from zavro_fin.cidade\nwhere uf = :uf\n  and descricao = :descricao",
                 {{"uf", Dados.UF}, {"descricao", Dados.Municipio}});
    if (!cidade.IsEmpty()) {
        Dados.IDCidade = cidade.FieldByName("ID_CIDADE").AsFloat();
    } else {
        // The code must be a number before a key is spent on the city.
        const double codigoIbge = rtl::StrToFloat(Dados.CodigoMunicipio);
        // The new key also serves as the city's `codigo`.
        Dados.IDCidade = U_ZAVRO::ProximoSequencial("ZAVRO_FIN.SQ_CIDADE");
        data::TQuery insere;
        vendas::Executa(insere,
                        "insert into zavro_fin.cidade (id_cidade, codigo, descricao, uf, codigo_municipio_ibge)\n"
                        "values\n"
                        "(:id_cidade, :codigo, :descricao, :uf, :codigo_municipio_ibge)",
                        {{"id_cidade", Dados.IDCidade},
                         {"codigo", Dados.IDCidade},
                         {"descricao", Dados.Municipio},
                         {"uf", Dados.UF},
                         {"codigo_municipio_ibge", codigoIbge}});
    }

    data::TQuery cep;
    vendas::Abre(cep, "select cep from zavro_fin.cep\nwhere cep = :cep", {{"cep", Dados.CEP}});
    // An existing row stays as it is, even if the service returned another street or district.
    if (!cep.IsEmpty()) return;
    data::TQuery insere;
    vendas::Executa(insere,
                    "insert into zavro_fin.cep (cep, logradouro, codigo_cidade, bairro)\n"
                    "values\n"
                    "(:cep, :logradouro, :codigo_cidade, :bairro)",
                    {{"cep", Dados.CEP},
                     {"logradouro", Dados.Endereco},
                     {"codigo_cidade", Dados.IDCidade},
                     {"bairro", Dados.Bairro}});
}

std::vector<TLinhaPesquisaCep> ConsultaCEP::PesquisaEndereco(const std::string& Endereco, const std::string& Bairro,
                                                             const std::string& Municipio, const std::string& Uf,
                                                             int Limite) {
    const CepStructArray enderecos =
        GetIKPLCep(configuracao_)
            ->ConsultaEndereco(configuracao_.hashAut, Endereco, Bairro, Municipio, Uf, Limite, RetornaInfoSessao());
    std::vector<TLinhaPesquisaCep> linhas;
    // The values are positional and must follow the field order of TLinhaPesquisaCep.
    for (const CepStruct& e : enderecos)
        linhas.push_back({CepComHifen(e.cep), e.endereco, e.bairro, e.nome_munic, e.uf});
    return linhas;
}

}  // namespace aprovacoes
