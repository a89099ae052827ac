// The column-to-JSON field map of the boleto API: built whole, freed whole.
#include "integration/payment_links/de_dados_para_json.hpp"

#include <gtest/gtest.h>

namespace links_pagamento {
namespace {

// The five lists are global pointers, so SetUp builds them anew for each test and TearDown frees
// them. A test that frees them itself must rebuild them or rely on a repeated free being accepted.
class ListasTest : public ::testing::Test {
protected:
    void SetUp() override { CriaListasDeDadosParaJSON(); }
    void TearDown() override { LiberaListasDeDadosParaJSON(); }
    // Reads the API name of entry i. The list comes by reference, so a caller dereferences the
    // global pointer first and must know that it is not null.
    static std::string Api(const TListaDeDadosParaJSON& lista, std::size_t i) {
        return lista.Objects(i)->NomeColunaAPI();
    }
};

TEST_F(ListasTest, CincoListasComSeusTamanhosEPares) {
    // ASSERT stops the test here if nothing was built, before the lines below dereference the
    // pointer.
    ASSERT_NE(ListaCamposBoleto, nullptr);
    EXPECT_EQ(ListaCamposBoleto->Count(), 58u);
    EXPECT_EQ(ListaTipoImpressao->Count(), 1u);
    EXPECT_EQ(ListaCedente->Count(), 11u);
    EXPECT_EQ(ListaConta->Count(), 10u);
    EXPECT_EQ(ListaConvenio->Count(), 15u);

    struct Par {
        std::size_t indice;
        const char* chave;
        const char* api;
        TJSONTipoCampo tipo;
    };
    // Positions are part of the contract: 0 and 57 are the two ends of the 58 entries. Entries 25
    // and 57 both have an empty key, so a key does not identify an entry and these are read by
    // index.
    const Par boleto[] = {
        {0, "LOCAL_PAGAMENTO", "TituloLocalPagamento", TJSONTipoCampo::tpString},
        {5, "CNPJ_CLIENTE", "SacadoCPFCNPJ", TJSONTipoCampo::tpString},
        {13, "SacadoEnderecoPais", "SacadoEnderecoPais", TJSONTipoCampo::tpString},
        {22, "VALOR", "TituloValor", TJSONTipoCampo::tpMoney},
        {25, "", "TituloCodDesconto", TJSONTipoCampo::tpString},
        {36, "MULTA", "TituloValorMultaTaxa", TJSONTipoCampo::tpString},
        {57, "", "TituloTipoCobranca", TJSONTipoCampo::tpString},
    };
    for (const Par& par : boleto) {
        // The key is held twice, as the list's string and inside the entry, and both copies must
        // agree.
        EXPECT_EQ(ListaCamposBoleto->Strings(par.indice), par.chave) << par.api;
        EXPECT_EQ(ListaCamposBoleto->Objects(par.indice)->NomeColunaDataSet(), par.chave) << par.api;
        EXPECT_EQ(Api(*ListaCamposBoleto, par.indice), par.api);
        EXPECT_EQ(ListaCamposBoleto->Objects(par.indice)->TipoDoCampoJSON(), par.tipo) << par.api;
    }
    EXPECT_EQ(Api(*ListaTipoImpressao, 0), "TipoImpressao");
    EXPECT_EQ(ListaTipoImpressao->Objects(0)->TipoDoCampoJSON(), TJSONTipoCampo::tpInteger);
    EXPECT_EQ(ListaCedente->Strings(10), "CedenteEmail");
    EXPECT_EQ(Api(*ListaCedente, 10), "") << "the key is the API field";
    // Found by key rather than position, so these checks survive a reordering of the list.
    EXPECT_EQ(ListaConta->Objects(ListaConta->IndexOf("ContaValidacaoAtiva"))->TipoDoCampoJSON(),
              TJSONTipoCampo::tpBoolean);
    EXPECT_EQ(ListaConta->Objects(ListaConta->IndexOf("ContaCodigoEmpresa"))->TipoDoCampoJSON(),
              TJSONTipoCampo::tpString);
    EXPECT_EQ(ListaConvenio->Objects(ListaConvenio->IndexOf("Conta"))->TipoDoCampoJSON(), TJSONTipoCampo::tpInteger);
    EXPECT_EQ(ListaConvenio->Objects(ListaConvenio->IndexOf("ConvenioNossoNumeroBanco"))->TipoDoCampoJSON(),
              TJSONTipoCampo::tpBoolean);
    EXPECT_EQ(ListaConvenio->Strings(14), "ConvenioNossoNumeroBanco");
}

TEST_F(ListasTest, LiberarLimpaAsVariaveisEPodeRepetir) {
    LiberaListasDeDadosParaJSON();
    for (TListaDeDadosParaJSON* lista :
         {ListaCamposBoleto, ListaTipoImpressao, ListaCedente, ListaConta, ListaConvenio})
        EXPECT_EQ(lista, nullptr);
    // A second free meets null pointers and must be accepted. The lists are then built again,
    // which shows that a freed map can be reused and leaves TearDown something to free.
    LiberaListasDeDadosParaJSON();
    CriaListasDeDadosParaJSON();
    EXPECT_EQ(ListaConvenio->Count(), 15u);
}

}  // namespace
}  // namespace links_pagamento
