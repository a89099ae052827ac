#pragma once
// The order list as a user drives its actions, over the small company of
// lista_pedidos_fixture.hpp and these orders of March 2026 (all closed, of
// customer 300, emitted on the 15th):
//
//  order  what it is for
//  120    comes from contract 9
//  121    on load list 57, already sent (load lists 55 and 56 are not)
//  122    invoiced, with a live outbound invoice
//  123    invoiced, with only a cancelled outbound invoice
//  124    re-invoices return bulletin 77
//  125    linked to route planner 31
//  126    nothing in its way
//  127    cancelled, on no load list
//  129    approved, of category 3 that needs approval (one item)
//
// Users: TELA_TUDO holds every right of the list (cancel, change shipped and
// approved orders, build load lists); TELA_NADA none of them. Customer 300
// is a company (CNPJ 11111111000191, SP), 301 a person. The order detail is
// a double (TF_DetalheDuplo) the list opens through its hook.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/forms/c_detailgrid5.hpp"
#include "lista_da_biblioteca.hpp"
#include "lista_pedidos_fixture.hpp"
#include "sessao_do_usuario.hpp"
#include "platform/data/query.hpp"
#include "platform/forms/application.hpp"
#include "platform/forms/blocks/scopes.hpp"
#include "platform/forms/testing/scripted_user.hpp"
#include "sales/orders/u_digitacao_pedido.hpp"

namespace telaacoes {

using Chaves = std::vector<int>;

inline constexpr const char* kTudo = "TELA_TUDO";
inline constexpr const char* kNada = "TELA_NADA";

inline void CarregaAcoes() {
    testsupport::database().exec(R"SQL(
INSERT INTO zavro.permissao_empresa (username, codigo_empresa) VALUES ('TELA_TUDO', 1), ('TELA_NADA', 1);
INSERT INTO zavro_ven.equipe_venda_usuario (id_equipe_venda, username, visualiza_pedido_equipe)
SELECT e, u, 1 FROM unnest(ARRAY['TELA_TUDO', 'TELA_NADA']) u, generate_series(1, 2) e;
INSERT INTO zavro_ven.parametros (codigo_empresa, filtro_digitacao_pedido, utiliza_ordem_carregamento)
VALUES (1, 'R', 0);
INSERT INTO zavro.config_zavro (gerar_romaneio_pedido) VALUES (1);
INSERT INTO zavro_rh.funcionario (username, visualizar_pedidos, visualiza_pedidos_usuario, cancelar_pedido,
    alterar_pedidos, altera_pedido_aprovado, permite_gerar_rom_tela_pedido) VALUES
  ('TELA_TUDO', 1, 0, 1, 1, 1, 1), ('TELA_NADA', 1, 0, 0, 0, 0, 0);
UPDATE zavro_fin.cliente SET cgc = '11111111000191', uf = 'SP', tipo_pessoa = 'J' WHERE codigo_cliente = 300;
UPDATE zavro_fin.cliente SET cgc = '12345678909', uf = 'PR', tipo_pessoa = 'F' WHERE codigo_cliente = 301;
UPDATE zavro_ven.romaneio SET expedido = 0;
INSERT INTO zavro_ven.romaneio (sequencial_romaneio, expedido) VALUES (57, 1);
INSERT INTO zavro_ven.categoria_pedido (sequencial_categoria_pedido, descricao, necessita_aprovacao)
VALUES (3, 'VENDA APROVADA', 1);
INSERT INTO zavro_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_unidade_medida, peso_liquido)
VALUES (1, 'P1', 'PRODUTO UM', 'KG', 1);
INSERT INTO zavro_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, situacao, fechado, data_emissao,
    codigo_cliente, codigo_representante, sequencial_regiao_venda, sequencial_categoria_pedido,
    sequencial_romaneio, id_contrato, usuario_digitacao, sequencial_tabela_preco, sequencial_condicao_pagamento,
    id_especie_cobranca, situacao_sintegra)
SELECT s, s * 10, 1, sit, 1, '2026-03-15 10:00:00', 300, 7, 10, cat, rom, contrato, 'OUTRO', 1, 1, 1, 'H'
  FROM (VALUES (120, 'E', 1, NULL, 9), (121, 'E', 1, 57, NULL), (122, 'F', 1, NULL, NULL),
               (123, 'F', 1, NULL, NULL), (124, 'E', 1, NULL, NULL), (125, 'E', 1, NULL, NULL),
               (126, 'E', 1, NULL, NULL), (127, 'C', 1, NULL, NULL), (129, 'A', 3, NULL, NULL)
       ) AS v(s, sit, cat, rom, contrato);
INSERT INTO zavro_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto,
    tipo_unidade_medida, expedido, quantidade, valor_unitario, quantidade_original)
VALUES (1, 129, 1, 'P', 0, 4, 2.5, 4);
INSERT INTO zavro_mat.nota_saida (sequencial_nota_saida, sequencial_pedido, situacao) VALUES
  (901, 122, 'I'), (902, 123, 'C');
INSERT INTO zavro_ven.boletim_pedido_refaturado (id_boletim_pedido_refaturado, sequencial_pedido,
                                                 id_boletim_ocorrencia_dev) VALUES (1, 124, 77);
INSERT INTO zavro_ven.retorno_roteirizador_pedido (id_retorno_roteirizador_pedido, codigo_empresa,
                                                   id_retorno_roteirizador, sequencial_pedido) VALUES (501, 1, 31, 125);
)SQL");
}

// Every order of March the list shows (export order 107 and company 2's 108
// aside).
inline const Chaves kMarco = {101, 102, 103, 104, 105, 106, 120, 121, 122, 123, 124, 125, 126, 127, 129};

// The order detail as a plain record editor: the list hands it MainTable as
// it would the real one.
class TF_DetalheDuplo : public formularios::TF_DetailGrid5 {
    FORMS_CLASS(TF_DetalheDuplo, formularios::TF_DetailGrid5)
public:
    explicit TF_DetalheDuplo(forms::TComponent* owner) : TF_DetailGrid5(owner) { SetCaption("Detalhe Pedido"); }
};

// What the list's hook opened and released.
struct DetalhesAbertos {
    int abertos = 0;
    int liberados = 0;
    forms::WeakRef<TF_DetalheDuplo> ultimo;
    forms::TComponent* dono = nullptr;
};

class DetalheDuplo final : public pedidos::DetalhePedidoAberto {
public:
    DetalheDuplo(pedidos::TF_DigitacaoPedido& lista, DetalhesAbertos& registro)
        : tela_(forms::CreateOwned<TF_DetalheDuplo>(&lista)), registro_(registro) {
        ++registro_.abertos;
        registro_.ultimo = tela_.get();
        registro_.dono = tela_->Owner();
    }
    ~DetalheDuplo() override { ++registro_.liberados; }
    formularios::TF_DetailGrid5& Editor() override { return *tela_; }

private:
    forms::Owned<TF_DetalheDuplo> tela_;
    DetalhesAbertos& registro_;
};

class TelaAcoesDb : public ::testing::Test {
protected:
    void SetUp() override {
        listapedidos::CarregaCenario();
        CarregaAcoes();
        gancho_anterior_ = pedidos::DetalhePedido();
        pedidos::DetalhePedido() = [this](pedidos::TF_DigitacaoPedido& lista) {
            return std::make_unique<DetalheDuplo>(lista, detalhes);
        };
    }
    void TearDown() override {
        Sai();
        pedidos::DetalhePedido() = gancho_anterior_;
    }

    // The list and the user's session closed.
    void Sai() {
        lista.reset();
        sessao_.Fecha();
    }

    // The library's module on a session of this ERP user, company 1.
    void Entra(const std::string& usuario) { sessao_.Abre(usuario); }

    // The list as the library opens it, shown on 31 March 2026, then every
    // order of the month searched.
    pedidos::TF_DigitacaoPedido& Abre(forms::testing::ScriptedUser& user) {
        lista.Cria();
        lista->DataHoraServidor = [] { return rtl::EncodeDate(2026, 3, 31) + 0.5; };
        lista->Show();
        user.Pick(*lista->ComboPeriodo, "Este Mês");
        user.Click(*lista->B_Localiza);
        return *lista;
    }

    // Counts the list's searches and whether each ran as the list's own
    // refresh (ChamadaTelaDetalhe set).
    void ContaBuscas() {
        forms::TNotifyEvent busca = lista->B_Localiza->OnClick;
        lista->B_Localiza->OnClick = [this, busca](forms::TObject* sender) {
            buscas.push_back(lista->ChamadaTelaDetalhe);
            busca(sender);
        };
    }

    // The order rows the grid holds (after its column filters), in grid
    // order.
    Chaves NaGrade() const {
        Chaves chaves;
        const grid::TableView& v = *lista->view_Pedido;
        for (int r : v.filtered_records()) chaves.push_back(static_cast<int>(v.value(r, "SEQUENCIAL_PEDIDO").as_float()));
        return chaves;
    }
    int Registro(int pedido) const { return lista->view_Pedido->find_record_by_key(rtl::Variant(pedido)); }
    int Linha(int pedido) const { return lista->view_Pedido->row_index_of_record(Registro(pedido)); }
    grid::Column& Imprime() const { return *lista->view_Pedido->find_column("view_PedidoSELECIONA"); }
    int Atual() const { return static_cast<int>(lista->MainTable.FieldByName("SEQUENCIAL_PEDIDO").AsFloat()); }

    // The user puts the focus on an order's row.
    void Foca(forms::testing::ScriptedUser& user, int pedido) {
        user.Do(lista->grd_Pedido, [&] { ASSERT_TRUE(lista->view_Pedido->focus_record(Registro(pedido))); });
        ASSERT_EQ(Atual(), pedido);
    }
    // The user clicks an order's "Imprime" box.
    void Marca(forms::testing::ScriptedUser& user, int pedido) {
        user.Do(lista->grd_Pedido, [&] { lista->grd_Pedido->UserClickCell(Linha(pedido), Imprime()); });
    }
    // A grid column filter: the customer's orders only.
    void FiltraCliente(int cliente) {
        grid::TableView& v = *lista->view_Pedido;
        v.filter().clear();
        v.filter().add("view_PedidoCODIGO_CLIENTE", grid::FilterOperator::Equal, rtl::Variant(cliente));
        v.refresh();
    }

    static Chaves Chave2() {
        return testespedidos::ColunaDaSessao("SELECT numero FROM zavro.clausula_in WHERE chave = 2");
    }
    static std::vector<std::string> Coluna(const std::string& sql) { return testsupport::database().column(sql); }
    static void Executa(const std::string& sql) { testsupport::database().exec(sql); }

    DetalhesAbertos detalhes;
    std::vector<bool> buscas;
    testespedidos::ListaDaBiblioteca lista;

private:
    pedidos::AbreDetalhePedido gancho_anterior_;
    testespedidos::SessaoDaBiblioteca sessao_;
};

}  // namespace telaacoes
