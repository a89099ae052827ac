/*
 * Database tests derive from the fixture here, and gateway tests serve the XML that respostas
 * builds. Two connections are in play: sessao_, lent to banco_, and the one behind exec and
 * column, so rows a test writes reach the session through the tables. UmCadastro nests InfCad
 * inside Retorno, and the tests use the same text both as the served body and as the expected
 * cache content.
 */
#pragma once
// "Data_Base" adopting a connection of an ERP login role, the session's
// company set to 1 with its gateway parameters, and rows the tests need
// written as superuser.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/data/database.hpp"
#include "platform/data/query.hpp"
#include "support/pg_test_env.hpp"
#include "tests/core/conexao_papel.hpp"

class AprovacoesDbTest : public ::testing::Test {
protected:
    static constexpr const char* kSessao = "APROVACOES_SESSAO";
    static constexpr const char* kCnpjEmpresa = "11222333000181";
    static constexpr const char* kGrupo = "FRIGO 1";
    static constexpr const char* kUsuarioEdoc = "edoc.api";
    static constexpr const char* kSenhaEdoc = "Senh@-Secreta-9";

    void SetUp() override {
        sessao_ = testcore::ConectaPapel(kSessao);
        ASSERT_TRUE(sessao_);
        banco_ = std::make_unique<data::TDatabase>("Data_Base");
        banco_->SetHandle(sessao_.get());
        exec("INSERT INTO zavro_fis.empresa (codigo_empresa, cgc) VALUES (1, '" + std::string(kCnpjEmpresa) + "')");
        data::TQuery empresa;
        empresa.SQL.Add("SELECT zavro.pkg_zavro__set_empresa(1)");
        empresa.Open();
    }
    // The database object goes first, while the connection whose raw handle it was given is still
    // held by sessao_.
    void TearDown() override { banco_.reset(); }

    // The gateway of company 1 at host:port.
    void Gateway(const std::string& host, const std::string& porta) {
        using testsupport::quote_literal;
        // The delete lets a test point company 1 at another address without leaving a second row
        // behind.
        exec("DELETE FROM zavro_nfe.parametros WHERE codigo_empresa = 1");
        exec(
            "INSERT INTO zavro_nfe.parametros (codigo_empresa, edoc_host, edoc_porta, edoc_grupo, edoc_usuario, "
            "edoc_senha) VALUES (1, " +
            quote_literal(host) + ", " + quote_literal(porta) + ", " + quote_literal(kGrupo) + ", " +
            quote_literal(kUsuarioEdoc) + ", " + quote_literal(kSenhaEdoc) + ")");
    }

    void exec(const std::string& sql) { testsupport::database().exec(sql); }
    std::vector<std::string> column(const std::string& sql) { return testsupport::database().column(sql); }

    testsupport::PgConnPtr sessao_;
    std::unique_ptr<data::TDatabase> banco_;
};

// Registry answers as the gateway sends them.
namespace respostas {

// The arguments are pasted in without escaping, so callers pass text that is already fit for XML.
// An empty blocos gives a bare status answer with no infCad, as the 108 cases need.
inline std::string Retorno(const std::string& cStat, const std::string& xMotivo, const std::string& blocos = "") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><retConsCad versao=\"2.00\"><infCons><verAplic>MT-2.0"
           "</verAplic><cStat>" +
           cStat + "</cStat><xMotivo>" + xMotivo +
           "</xMotivo><UF>MT</UF>"
           "<CNPJ>44555666000199</CNPJ><dhCons>2024-03-11T10:00:00-04:00</dhCons><cUF>51</cUF>" +
           blocos + "</infCons></retConsCad>";
}

// The defaults describe an enabled customer. Name and city carry character references, so whoever
// reads them has to decode: &#205; is Í and &#193; is Á.
struct Bloco {
    std::string cSit = "1";
    std::string IE = "131234567";
    std::string xNome = "FRIGOR&#205;FICO M&amp;M LTDA";
    std::string xMun = "CUIAB&#193;";
    std::string cMun = "5103403";
    bool ender = true;
};

inline std::string InfCad(const Bloco& b) {
    std::string texto = "<infCad><IE>" + b.IE + "</IE><CNPJ>44555666000199</CNPJ><UF>MT</UF><cSit>" + b.cSit +
                        "</cSit><indCredNFe>1</indCredNFe><xNome>" + b.xNome +
                        "</xNome><xFant>BOI &quot;BOM&quot;</xFant><xRegApur>NORMAL</xRegApur><CNAE>1011201</CNAE>";
    if (b.ender)
        texto +=
            "<ender><xLgr>AV. DAS TORRES</xLgr><nro>1200</nro><xCpl>GALP&#195;O 2</xCpl><xBairro>DISTRITO"
            " INDUSTRIAL</xBairro><cMun>" +
            b.cMun + "</cMun><xMun>" + b.xMun + "</xMun><CEP>78098-000</CEP></ender>";
    return texto + "</infCad>";
}

// Only cSit varies here: the lookup tests expect resultado 0 for "1" and resultado 1 for "0".
inline std::string UmCadastro(const std::string& cSit) {
    Bloco b;
    b.cSit = cSit;
    return Retorno("111", "Consulta cadastro com uma ocorrência", InfCad(b));
}

}  // namespace respostas
