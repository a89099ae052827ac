#pragma once
// The load list builder as the order list opens it, over the dialogs'
// scenario (dialogos_fixture.hpp) and these closed orders of company 1,
// region 10, emitted 2026-03-14 and delivered 03-20, one item each:
//
//  order  number  customer  representative            what it is for
//  201    2010    300       7                         ordinary
//  202    2020    300       7                         ordinary
//  203    2030    301       7                         ordinary
//  204    2040    304       90 (customer's entity,    Marchant
//                           passes the sale on)
//  205    2050    305       91 (the same for 305)     Marchant
//
// Order 111 of the dialogs' scenario (customer 301) is a candidate as well.
// Categories skip the expedition registry check, so a release asks nothing
// before its transaction. The list is searched over March 2026, so its
// period is the candidates' issue window. LISTA_BUSCA may not change
// orders: every first add makes a new load list without asking.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogos_fixture.hpp"
#include "platform/forms/testing/scripted_user.hpp"
#include "core/shared/u_zavro.hpp"
#include "platform/rtl/datetime.hpp"
#include "sales/orders/u_adiciona_pedido_romaneio.hpp"

namespace montagemromaneio {

using Chaves = std::vector<int>;

inline void CarregaMontagem() {
    dialogospedido::CarregaListaDosDialogos();
    testsupport::database().exec(R"SQL(
UPDATE zavro_ven.categoria_pedido SET consulta_sit_cliente_sefaz = 0;
UPDATE zavro_ven.parametros SET utiliza_ordem_entrega = 0, valida_cliente_dev_romaneio = 0, frete_padrao = '9'
 WHERE codigo_empresa = 1;
INSERT INTO zavro_fin.tipo_comissao (id_tipo_comissao, composicao) VALUES (1, 'S'), (2, 'R');
UPDATE zavro_fin.representante SET id_tipo_comissao = 1;
INSERT INTO zavro_ven.entidade (id_entidade, codigo_entidade, nome, fantasia, cpf_cnpj, endereco, numero, bairro)
VALUES (94, 9400, 'MARCHANT QUATRO LTDA', 'MARCHANT 4', '44', 'RUA QUATRO', '4', 'CENTRO'),
       (95, 9500, 'MARCHANT CINCO LTDA', 'MARCHANT 5', '55', 'RUA CINCO', '5', 'CENTRO');
INSERT INTO zavro_fin.representante (codigo_representante, id_entidade, id_tipo_comissao) VALUES (90, 94, 2), (91, 95, 2);
INSERT INTO zavro_fin.cliente (codigo_cliente, id_entidade, razao_social, nome_fantazia, sequencial_situacao_cliente)
VALUES (304, 94, 'MARCHANT QUATRO LTDA', 'MARCHANT 4', 1), (305, 95, 'MARCHANT CINCO LTDA', 'MARCHANT 5', 1);
INSERT INTO zavro_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, situacao, fechado, data_emissao,
    data_entrega, codigo_cliente, codigo_representante, sequencial_regiao_venda, sequencial_categoria_pedido,
    usuario_digitacao, sequencial_tabela_preco, sequencial_condicao_pagamento, id_especie_cobranca, situacao_sintegra)
SELECT s, s * 10, 1, 'A', 1, '2026-03-14 09:00:00', '2026-03-20 00:00:00', cli, rep, 10, 1, 'OUTRO', 1, 1, 1, 'H'
  FROM (VALUES (201, 300, 7), (202, 300, 7), (203, 301, 7), (204, 304, 90), (205, 305, 91)) AS v(s, cli, rep);
INSERT INTO zavro_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto,
    tipo_unidade_medida, expedido, quantidade, valor_unitario, quantidade_original)
SELECT s, s, 1, 'P', 0, s - 200, 2, s - 200 FROM generate_series(201, 205) s;
)SQL");
}

class MontagemRomaneioDb : public dialogospedido::DialogosDb {
protected:
    void SetUp() override { CarregaMontagem(); }
    void TearDown() override {
        if (pedidos::F_AdicionaPedidoRomaneio) pedidos::F_AdicionaPedidoRomaneio->Free();
        pedidos::F_AdicionaPedidoRomaneio = nullptr;
        DialogosDb::TearDown();
    }

    // The order list of the user searched over March 2026, and the builder
    // created and filtered as the list does it (not shown yet).
    pedidos::TF_AdicionaPedidoRomaneio& Cria(const std::string& usuario = "LISTA_BUSCA") {
        Entra(usuario);
        pedidos::TF_DigitacaoPedido& l = AbreLista(rtl::EncodeDate(2026, 3, 31));
        l.ComboPeriodo->SetItemIndex(l.ComboPeriodo->IndexOf("Este Mês"));
        l.B_LocalizaClick(nullptr);
        // The list's search wrote its orders into key 2; the builder starts
        // as opened with nothing handed over.
        U_ZAVRO::LimpaClausulaIn(2);
        pedidos::F_AdicionaPedidoRomaneio = forms::Create<pedidos::TF_AdicionaPedidoRomaneio>(&forms::Application());
        pedidos::F_AdicionaPedidoRomaneio->vFiltro_digitacao_pedido = "R";
        return *pedidos::F_AdicionaPedidoRomaneio;
    }

    // The same, shown (not modal).
    pedidos::TF_AdicionaPedidoRomaneio& Abre(const std::string& usuario = "LISTA_BUSCA") {
        pedidos::TF_AdicionaPedidoRomaneio& f = Cria(usuario);
        f.Show();
        return f;
    }

    static Chaves ChavesDe(data::TQuery& q) {
        Chaves chaves;
        if (!q.Active()) return chaves;
        const data::TBookmark marca = q.GetBookmark();
        for (q.First(); !q.Eof(); q.Next()) chaves.push_back(static_cast<int>(q.FieldByName("SEQUENCIAL_PEDIDO").AsFloat()));
        if (q.BookmarkValid(marca)) q.GotoBookmark(marca);
        return chaves;
    }

    // A plain click clears the grid's selection; then the rows of these
    // orders are Ctrl-clicked, the cursor ending on the last.
    static void Seleciona(forms::testing::ScriptedUser& user, forms::TDBGrid& grade, const Chaves& pedidos) {
        user.ClickCell(grade, 1, 1);
        for (int pedido : pedidos) {
            data::TDataSet& ds = *grade.DataSet();
            ASSERT_TRUE(ds.Locate("SEQUENCIAL_PEDIDO", rtl::Variant(static_cast<double>(pedido)), 0)) << pedido;
            user.ClickCell(grade, ds.RecNo(), 1, forms::TShiftState{forms::ssCtrl});
        }
    }

    // Each order of the load list with its position, in key order:
    // "201:1".
    static std::vector<std::string> Posicoes(const std::string& romaneio) {
        return Coluna("SELECT sequencial_pedido || ':' || COALESCE(trim_scale(ordem_carregamento)::text, '-') "
                      "FROM zavro_ven.pedido WHERE sequencial_romaneio = " + romaneio + " ORDER BY sequencial_pedido");
    }
    static std::string Romaneios() { return Valor("SELECT count(*) FROM zavro_ven.romaneio"); }
};

}  // namespace montagemromaneio
