// The main block of Dovrantis_2: as Dovrantis's, with the stock query's
// multi-select search dialog in the fourth place.
#include "core/forms/u_pesquisa_global.hpp"
#include "core/forms/u_pesquisa_global2.hpp"
#include "core/forms/u_pesquisa_global5.hpp"
#include "core/host/datamodule_library.hpp"
#include "core/host/ligacao_host.hpp"
#include "core/host/u_erro.hpp"
#include "integration/payment_links/de_dados_para_json.hpp"
#include "sales/order_entry/liga_detalhe_pedido.hpp"
#include "stock_query/u_pesquisa_global5_report.hpp"

namespace {

// The one object of this type, at file scope, ties the work to the life of the library: its
// constructor runs during loading, before dlopen returns to the host, and its destructor at
// unloading or at the end of the process.
struct Carga {
    Carga() {
        // The JSON lists and the order detail are set up first, so they are in place when
        // BlocoPrincipal runs.
        links_pagamento::CriaListasDeDadosParaJSON();
        pedidos::LigaDetalhePedido();
        using biblioteca::Objeto;
        biblioteca::BlocoPrincipal("Dovrantis_2",
                                   {Objeto("F_PesquisaGlobal", formularios::F_PesquisaGlobal),
                                    Objeto("F_PesquisaGlobal2", formularios::F_PesquisaGlobal2),
                                    Objeto("F_PesquisaGlobal5", formularios::F_PesquisaGlobal5),
                                    Objeto("F_PesquisaGlobal5Report", consulta_estoque::F_PesquisaGlobal5Report),
                                    Objeto("F_Erro", biblioteca::F_Erro),
                                    Objeto("DataModule_Library", biblioteca::DataModule_Library)});
    }
    // Takes down in reverse order: the lists, created first, are freed last.
    ~Carga() {
        biblioteca::FimDaBiblioteca();
        links_pagamento::LiberaListasDeDadosParaJSON();
    }
} carga;

}  // namespace
