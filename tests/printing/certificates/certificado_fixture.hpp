#pragma once
// A certificate form as the host prepares it before a print, over a small
// database: one company with inspection number 1234; order 100 with an
// invoiced edible product, order 200 with inedible ones, order 300 invoiced
// nothing; production lots of order 100 under the company's inspection
// number and under another one. The items query reads a table of the test's
// own, one row per printed line, for the orders in key 0 of CLAUSULA_IN.
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <cctype>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/shared/u_zavro.hpp"
#include "platform/charprint/job.hpp"
#include "platform/charprint/plain_text.hpp"
#include "platform/data/query.hpp"
#include "platform/forms/testing/scripted_user.hpp"
#include "platform/rtl/datetime.hpp"
#include "platform/rtl/exceptions.hpp"
#include "printing/certificates/calbrio.hpp"
#include "support/pg_test_env.hpp"
#include "tests/printing/certificates/formulario_em_teste.hpp"
#include "tests/printing/certificates/pagina_de_ouro.hpp"

namespace certificados::teste {

// One printed line of the items query; the defaults are those of the golden
// pages.
struct Item {
    int pedido = 100;
    int produto = 10;
    std::string descricao;
    double peso = 1234.5;
    double quantidade = 50;
    std::string natureza = "CAIXA";
    std::string consignatario = "SUPERMERCADO BOA COMPRA LTDA";
    std::string destino = "SAO PAULO - SP";
    std::string embarcador = "CALBRIO EMBARCADORA";
    std::string remetente = "CALBRIO REMETENTE";
    std::string data_emissao = "2026-03-05";
    std::string observacao;
    std::string notas = "4711";
    std::string ponto_embarque = "CHAPECO - SC";
    std::string marca = "CALBRIO";
    std::string estabelecimento_origem;
    std::string sif = "1234";
    std::string placas = "ABC1D23/XYZ9K87";
    std::string placa_veiculo = "ABC1D23";
    std::string numero_lacre = "L-778899";
};

using Rotina = void (*)(TF_CertificadoInspecao**);

// A page set-up of a printer component; the font is checked when given.
struct PaginaDaImpressora {
    int linhas;
    int colunas;
    charprint::TTamanhoQteLPP linhas_por_polegada;
    std::optional<charprint::TFonteTamanhoPadrao> fonte{};
};

// The page the fixture sets on RDprint1, as the host would.
inline const PaginaDaImpressora kPaginaDoHost{66, 160, charprint::TTamanhoQteLPP::Seis};

inline void EsperaPagina(const charprint::TRDprint& rdprint, const PaginaDaImpressora& pagina) {
    EXPECT_EQ(rdprint.TamanhoQteLinhas(), pagina.linhas);
    EXPECT_EQ(rdprint.TamanhoQteColunas(), pagina.colunas);
    EXPECT_EQ(rdprint.TamanhoQteLPP(), pagina.linhas_por_polegada);
    if (pagina.fonte) {
        EXPECT_EQ(rdprint.FonteTamanhoPadrao(), *pagina.fonte);
    }
}

// While it lives, the statements a session runs come back to it as notices
// (a superuser session may ask for its own to be logged) and are kept in
// order.
class ComandosDaSessao {
public:
    explicit ComandosDaSessao(PGconn* sessao) : sessao_(sessao) {
        anterior_ = PQsetNoticeProcessor(
            sessao_, [](void* l, const char* m) { static_cast<std::vector<std::string>*>(l)->push_back(m); },
            &linhas);
        for (const char* sql : {"SET log_statement = 'all'", "SET client_min_messages = log"})
            PQclear(PQexec(sessao_, sql));
    }
    ~ComandosDaSessao() {
        for (const char* sql : {"RESET log_statement", "RESET client_min_messages"}) PQclear(PQexec(sessao_, sql));
        PQsetNoticeProcessor(sessao_, anterior_, nullptr);
    }
    ComandosDaSessao(const ComandosDaSessao&) = delete;
    ComandosDaSessao& operator=(const ComandosDaSessao&) = delete;

    std::vector<std::string> linhas;

private:
    PGconn* sessao_;
    PQnoticeProcessor anterior_ = nullptr;
};

// One letter per row of an item area, rows r0 .. r0 + l - 1 of a page: i
// item line, x filler, o observation slice, . nothing.
inline std::string AreaDeItens(const charprint::Documento& doc, int pagina, int r0, int l) {
    std::string out;
    for (int row = r0; row < r0 + l; ++row) {
        const std::string texto = doc.row_text(pagina, row);
        if (texto.empty()) out += '.';
        else if (texto.find("CORTE") != std::string::npos) out += 'i';
        else if (texto.find_first_not_of(" x") == std::string::npos) out += 'x';
        else out += 'o';
    }
    return out;
}

// The item area of every page as AreaDeItens() letters, one string a
// page, and no observation text ("OOOO") outside the area.
inline void EsperaAreas(const charprint::Documento& doc, int r0, int l, const std::vector<std::string>& paginas,
                        const std::string& caso) {
    ASSERT_EQ(doc.page_count(), static_cast<int>(paginas.size())) << caso;
    for (int p = 1; p <= doc.page_count(); ++p) {
        EXPECT_EQ(AreaDeItens(doc, p, r0, l), paginas[static_cast<std::size_t>(p - 1)]) << caso << ", página " << p;
        for (int row = 1; row <= doc.pagina(p).ultima_linha(); ++row) {
            if (row >= r0 && row < r0 + l) continue;
            EXPECT_EQ(doc.row_text(p, row).find("OOOO"), std::string::npos)
                << caso << ", página " << p << ", linha " << row << ": " << doc.row_text(p, row);
        }
    }
}

// A case description as a test name: letters and digits, the rest "_".
inline std::string NomeDeTeste(std::string nome) {
    for (char& ch : nome)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return nome;
}

class CertificadoTest : public FormularioEmTeste {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(HostedDatabaseTest::SetUp());
        exec(R"SQL(
            CREATE SCHEMA IF NOT EXISTS cert_teste;
            CREATE TABLE IF NOT EXISTS cert_teste.itens (
              ordem serial, sequencial_pedido numeric, sequencial_produto numeric, descricao varchar,
              peso numeric, quantidade numeric, natureza_volume varchar, consignatario varchar,
              destino varchar, embarcador varchar, remetente varchar, data_emissao timestamp(0),
              observacao_certificado varchar, notas varchar, ponto_embarque varchar, marca varchar,
              estabelecimento_origem varchar, sif varchar, placas varchar, placa_veiculo varchar,
              numero_lacre varchar);
            INSERT INTO zavro_fis.empresa (codigo_empresa, sif) VALUES (1, '1234');
            INSERT INTO zavro_ven.pedido (sequencial_pedido, codigo_empresa) VALUES (100, 1), (200, 1), (300, 1);
            INSERT INTO zavro_ven.produto (sequencial_produto, comestivel) VALUES (10, 1), (11, 1), (20, 0), (21, NULL);
            INSERT INTO zavro_mat.nota_saida (sequencial_nota_saida, sequencial_pedido) VALUES (500, 100), (600, 200);
            INSERT INTO zavro_ven.item_saida_produto (sequencial_nota_saida, sequencial_produto)
              VALUES (500, 10), (600, 20), (600, 21);
            INSERT INTO zavro_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto)
              VALUES (1000, 100, 10), (1001, 100, 11), (2000, 200, 20);
            INSERT INTO zavro_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido)
              VALUES (5000, 1000), (5001, 1001), (6000, 2000);
            INSERT INTO zavro_pcp.lote_entrada (id_lote_entrada, id_item_pedido_lote, codigo_sif, tipo_documento, numero_documento)
              VALUES (1, 5000, '1234', NULL, NULL),   -- order 100, product 10, the company's inspection
                     (2, 5000, '999', 'X', 7),        -- same item, another inspection service
                     (3, 5001, '1234', NULL, NULL),   -- order 100, product 11
                     (4, 6000, '1234', NULL, NULL);   -- order 200, product 20
        )SQL");

        form_ = forms::Create<TF_CertificadoInspecao>(nullptr, trabalho_);
        // The host's page must hold what these layouts print: rows up to 53,
        // columns up to 153.
        form_->RDprint1->TamanhoQteLinhas(66);
        form_->RDprint1->TamanhoQteColunas(160);
        form_->Q_Empresa->SQL.Add(
            "SELECT CAST('CHAPECÓ - SC' AS varchar) CIDADE, CAST('CALBRIO ALIMENTOS' AS varchar) NOME_EMPRESA");
        form_->Q_ItensImpressao->SQL.Add("SELECT I.* FROM cert_teste.itens I");
        form_->Q_ItensImpressao->SQL.Add(
            "WHERE I.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM ZAVRO.CLAUSULA_IN WHERE CHAVE = 0)");
        form_->Q_ItensImpressao->SQL.Add("ORDER BY I.ORDEM");
        form_->QuantidadeSelecionada = 1;
        form_->NumeroDocumento = 4521;
    }


    // Items 1..n of the golden pages ("CORTE CONGELADO 01" ...).
    std::vector<Item> itens(int n, Item base = {}) {
        std::vector<Item> out;
        for (int i = 1; i <= n; ++i) {
            Item it = base;
            char nome[32];
            std::snprintf(nome, sizeof nome, "CORTE CONGELADO %02d", i);
            it.descricao = nome;
            out.push_back(it);
        }
        return out;
    }

    void gravar(const std::vector<Item>& linhas) {
        using testsupport::quote_literal;
        for (const Item& i : linhas) {
            std::ostringstream sql;
            sql << "INSERT INTO cert_teste.itens (sequencial_pedido, sequencial_produto, descricao, peso, quantidade,"
                   " natureza_volume, consignatario, destino, embarcador, remetente, data_emissao,"
                   " observacao_certificado, notas, ponto_embarque, marca, estabelecimento_origem, sif, placas,"
                   " placa_veiculo, numero_lacre) VALUES ("
                << i.pedido << ", " << i.produto << ", " << quote_literal(i.descricao) << ", " << i.peso << ", "
                << i.quantidade << ", " << quote_literal(i.natureza) << ", " << quote_literal(i.consignatario)
                << ", " << quote_literal(i.destino) << ", " << quote_literal(i.embarcador) << ", "
                << quote_literal(i.remetente) << ", " << quote_literal(i.data_emissao) << ", "
                << (i.observacao.empty() ? "NULL" : quote_literal(i.observacao)) << ", " << quote_literal(i.notas)
                << ", " << quote_literal(i.ponto_embarque) << ", " << quote_literal(i.marca) << ", "
                << quote_literal(i.estabelecimento_origem) << ", " << quote_literal(i.sif) << ", "
                << quote_literal(i.placas) << ", " << quote_literal(i.placa_veiculo) << ", "
                << quote_literal(i.numero_lacre) << ")";
            exec(sql.str());
        }
    }

    // The company's IMPRIME_DADOS_CERTIFICADO (and SOMA_FRETE_NOTA 0), as
    // Q_Verifica_Imprime_Dados reads them.
    void imprime_dados(int valor) {
        form_->Q_Verifica_Imprime_Dados->Close();
        form_->Q_Verifica_Imprime_Dados->SQL.SetText("SELECT " + std::to_string(valor) +
                                                     " AS IMPRIME_DADOS_CERTIFICADO, 0 AS SOMA_FRETE_NOTA");
        form_->Q_Verifica_Imprime_Dados->Open();
    }

    // What the host does before it calls a layout: the orders into key 0 on
    // the shared connection, the queries open, the print job open.
    void preparar(const std::vector<int>& pedidos) {
        U_ZAVRO::LimpaClausulaIn(0);
        for (int p : pedidos) U_ZAVRO::InsereClausulaIn(0, p);
        form_->Q_Empresa->Open();
        form_->Q_ItensImpressao->Open();
        trabalho_.Abrir("Certificado");
    }

    // Calls the layout the way the export does, with the address of the
    // variable holding the form, and returns the pages of RDprint1.
    charprint::Documento imprimir(Rotina rotina) {
        TF_CertificadoInspecao* variavel_do_host = form_;
        rotina(&variavel_do_host);
        charprint::Impressao impressao = trabalho_.Fechar();
        return impressao.documento("RDprint1");
    }

    // The host's part around one more document on the same form: its
    // queries reopened (Q_SIF too), the job open, the layout called the way
    // the export does; the pages of RDprint1.
    charprint::Documento documento(Rotina rotina, const std::vector<int>& pedidos = {100}) {
        form_->Q_Empresa->Close();
        form_->Q_ItensImpressao->Close();
        form_->Q_SIF->Close();
        preparar(pedidos);
        form_->Q_SIF->Open();
        return imprimir(rotina);
    }

    // Compares with a golden page; the printed text is left next to the test
    // binary to be looked at.
    void comparar(const charprint::Documento& doc, const std::string& nome) {
        ComparaComPaginaDeOuro(charprint::texto_simples(doc), std::string(CERTIFICATES_GOLDEN_DIR) + "/" + nome,
                               std::string(CERTIFICATES_OUTPUT_DIR) + "/" + nome);
    }

    // The transfer split ticked, its five edits filled.
    void desdobrar() {
        form_->CheckBox2->SetChecked(true);
        form_->edtPontoEmbarque->SetText("PORTO ITAJAI - SC");
        form_->edtMarca->SetText("MARCA TRANSF");
        form_->edtEstabelecimentoOrigem->SetText("ENTREPOSTO 55");
        form_->edtRemetente->SetText("REMETENTE TRANSF");
        form_->edtEmbarcador->SetText("EMBARCADOR TRANSF");
    }

    // `imprime` meets an order without products: "Não há produtos para
    // imprimir!" as an error box, a silent abort, no page printed and no lot
    // marked with the document's number.
    void espera_sem_produtos(const std::function<void()>& imprime) {
        usuario_.AnswerDialog(forms::mrOk, "Não há produtos para imprimir!");
        EXPECT_THROW(imprime(), rtl::EAbort);
        EXPECT_EQ(usuario_.LastDialog().kind, forms::mtError);
        EXPECT_EQ(usuario_.LastDialog().text, "Não há produtos para imprimir!");
        EXPECT_TRUE(trabalho_.Fechar().documentos.empty());
        EXPECT_EQ(coluna("SELECT count(*) FROM zavro_pcp.lote_entrada WHERE numero_documento = 4521").at(0), "0");
    }
    // The same for a layout called the way the export does.
    void espera_sem_produtos(Rotina rotina) {
        espera_sem_produtos([this, rotina] {
            TF_CertificadoInspecao* variavel_do_host = form_;
            rotina(&variavel_do_host);
        });
    }

    std::string lote(int id) {
        return coluna("SELECT coalesce(tipo_documento, '-') || ' ' || coalesce(numero_documento::text, '-')"
                      " FROM zavro_pcp.lote_entrada WHERE id_lote_entrada = " + std::to_string(id))
            .at(0);
    }

    forms::testing::ScriptedUser usuario_;
};

}  // namespace certificados::teste
