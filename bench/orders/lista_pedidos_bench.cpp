// The order list of one company side by side in the same run with its final
// statement and bound values sent through plain libpq on the same session,
// for one month ("Mês Passado" from the server's day) and for the company's
// whole history (a custom period over every year):
//
//  - every row: the search (B_Localiza) until the grid holds every row,
//    against the bare statement with every cell read;
//  - first page: the search until the grid's first page can be drawn (the
//    list shows it while the rest still arrives), against the bare
//    statement's first row in libpq's single-row mode;
//  - for the whole history, the memory the list holds for every row against
//    the text of the rows;
//  - the statement the list sent before its rows were computed once per
//    order (kept in the tests as the reference): its first row, once, in
//    single-row mode. That statement sorted and summed every row before its
//    first, and the list then waited for every row before drawing, so its
//    first row is the least the old list took to show anything.
//
// Pairs alternate (and so does the side that goes first), so a busy machine
// slows both sides alike; medians and the median of the pair ratios are
// printed.
//
//   lista_pedidos_bench [--company N] [--runs N]
//                       [--orders N] [--items N] [--customers N] [--products N] [--years N]
//
// Against scripts/bench-db: export DOVR_BENCH_CONNINFO (the counts are
// ignored). Under scripts/with-test-cluster without it: a database is
// generated with the counts given. Measure a Release build.
#include <libpq-fe.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "bench/orders/banco_bench.hpp"
#include "core/host/datamodule_library.hpp"
#include "platform/data/params.hpp"
#include "platform/data/sql_params.hpp"
#include "platform/forms/application.hpp"
#include "platform/forms/blocks/scopes.hpp"
#include "platform/rtl/datetime.hpp"
#include "platform/rtl/format.hpp"
#include "sales/orders/busca_digitacao_pedido.hpp"
#include "sales/orders/u_digitacao_pedido.hpp"
#include "tests/sales/orders/lista_pedidos_referencia.hpp"

namespace {

using Relogio = std::chrono::steady_clock;
using benchpedidos::Conexao;

double Ms(Relogio::time_point de, Relogio::time_point ate) {
    return std::chrono::duration<double, std::milli>(ate - de).count();
}

double Mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The statement the list sent last, as libpq takes it.
struct Comando {
    std::string texto;
    data::PgParamValues valores;
};

Comando ComandoFinal(data::TQuery& main_table) {
    const data::ParsedSql analisado = data::ParseSqlParams(main_table.SQL.Text());
    Comando c{analisado.text, {}};
    for (const std::string& nome : analisado.names) c.valores.Add(main_table.ParamByName(nome));
    c.valores.Finish();
    return c;
}

// Every cell of the bare statement, read as libpq gives it.
long long TodasAsCelulas(PGconn* conexao, const Comando& c, int& linhas) {
    PGresult* r = PQexecParams(conexao, c.texto.c_str(), c.valores.Count(), c.valores.Types(), c.valores.Values(),
                               c.valores.Lengths(), c.valores.Formats(), 0);
    if (PQresultStatus(r) != PGRES_TUPLES_OK) {
        std::fprintf(stderr, "%s", PQerrorMessage(conexao));
        std::exit(1);
    }
    long long bytes = 0;
    linhas = PQntuples(r);
    const int colunas = PQnfields(r);
    for (int i = 0; i < linhas; ++i)
        for (int k = 0; k < colunas; ++k) bytes += PQgetlength(r, i, k) + (PQgetvalue(r, i, k)[0] != 0);
    PQclear(r);
    return bytes;
}

// The bare statement's first row in single-row mode; the rest is read and
// dropped after the clock stops.
double PrimeiraLinha(PGconn* conexao, const Comando& c) {
    const auto t0 = Relogio::now();
    if (!PQsendQueryParams(conexao, c.texto.c_str(), c.valores.Count(), c.valores.Types(), c.valores.Values(),
                           c.valores.Lengths(), c.valores.Formats(), 0) ||
        !PQsetSingleRowMode(conexao)) {
        std::fprintf(stderr, "%s", PQerrorMessage(conexao));
        std::exit(1);
    }
    PGresult* r = PQgetResult(conexao);
    const double ms = Ms(t0, Relogio::now());
    const ExecStatusType s = PQresultStatus(r);
    if (s != PGRES_SINGLE_TUPLE && s != PGRES_TUPLES_OK) {
        std::fprintf(stderr, "%s", PQerrorMessage(conexao));
        std::exit(1);
    }
    PQclear(r);
    while ((r = PQgetResult(conexao)) != nullptr) PQclear(r);
    return ms;
}

// What drawing the grid's first page asks of the view: the text and the
// colours of every visible cell of the rows on the page.
long long PrimeiraPagina(grid::TableView& v) {
    constexpr int kLinhasPorPagina = 40;
    long long bytes = 0;
    const std::vector<grid::Column*> colunas = v.visible_columns();
    const int linhas = std::min(v.row_count(), kLinhasPorPagina);
    for (int linha = 0; linha < linhas; ++linha)
        for (grid::Column* coluna : colunas) {
            bytes += static_cast<long long>(v.display_text(v.row(linha).record_index, *coluna).size());
            bytes += static_cast<long long>(v.cell_appearance(linha, *coluna).text.toBgr() & 0xFF);
        }
    for (int i = 0; i < static_cast<int>(v.footer_summaries.size()); ++i) bytes += v.footer_text(i).size();
    return bytes;
}

// The heap the process holds now, in kB (freed blocks the allocator keeps
// for reuse do not count, as they would in the resident size).
long ResidenteKb() { return static_cast<long>(mallinfo2().uordblks / 1024); }

long Numero(const char* texto, const char* opcao) {
    char* fim = nullptr;
    const long n = std::strtol(texto, &fim, 10);
    if (*texto == 0 || *fim != 0 || n < 0) {
        std::fprintf(stderr, "%s needs a whole number, got '%s'\n", opcao, texto);
        std::exit(2);
    }
    return n;
}

}  // namespace

// The replaced statement with the search the list just ran: the same
// filters, markers and values.
Comando ComandoDaReferencia(pedidos::TF_DigitacaoPedido& lista) {
    data::TQuery& nova = lista.MainTable;
    pedidos::FiltrosBusca filtros;
    filtros.campo = lista.ComboCampo->ItemIndex();
    filtros.operador = lista.ComboOperador->Text();
    filtros.texto = lista.Word_Search->Text();
    filtros.tipo_data = lista.ComboTipoData->ItemIndex();
    filtros.data = nova.ParamByName("DATA").AsDateTime();
    filtros.data_final = nova.ParamByName("DATA_FINAL").AsDateTime();
    filtros.situacoes = {lista.cbIncompletos->Checked(), lista.cbPendentes->Checked(), lista.cbExpedidos->Checked(),
                         lista.cbEmExpedicao->Checked(), lista.cbAprovados->Checked(), lista.cbCancelados->Checked(),
                         lista.cbFaturados->Checked(),   lista.cbReprovados->Checked()};
    filtros.somente_aguardando_liberacao = nova.ParamByName("SOMENTE_AGUARDANDO_LIBERACAO").AsInteger() == 1;
    filtros.consulta = nova.ParamByName("CONSULTA").AsInteger() == 1;
    filtros.codigo_empresa = nova.ParamByName("CODIGO_EMPRESA").Value();
    data::TQuery referencia;
    pedidos::BuscaDigitacaoPedido(std::move(filtros)).Aplica(referencia, listapedidos::kMainTableReferencia);
    return ComandoFinal(referencia);
}

int main(int argc, char** argv) {
    benchpedidos::Contagens contagens;
    long empresa = 1, rodadas = 7;
    for (int i = 1; i < argc; ++i) {
        const std::string opcao = argv[i];
        if (i + 1 >= argc) {
            std::fprintf(stderr, "%s needs a value\n", opcao.c_str());
            return 2;
        }
        const long n = Numero(argv[++i], opcao.c_str());
        if (opcao == "--company") empresa = n;
        else if (opcao == "--runs") rodadas = std::max(1L, n);
        else if (opcao == "--orders") contagens.pedidos = n;
        else if (opcao == "--items") contagens.itens = n;
        else if (opcao == "--customers") contagens.clientes = n;
        else if (opcao == "--products") contagens.produtos = n;
        else if (opcao == "--years") contagens.anos = n;
        else {
            std::fprintf(stderr, "unknown option %s\n", opcao.c_str());
            return 2;
        }
    }

    bool gerado = false;
    Conexao conexao = benchpedidos::ConectaBanco(contagens, gerado);
    benchpedidos::PreparaBanco(conexao.get());

    auto* modulo = new biblioteca::TDataModule_Library(nullptr);
    biblioteca::DataModule_Library = modulo;
    modulo->Database1.SetHandle(conexao.get());
    modulo->SetEmpresa(static_cast<double>(empresa));
    {
        forms::Owned<pedidos::TF_DigitacaoPedido> lista =
            forms::CreateOwned<pedidos::TF_DigitacaoPedido>(&forms::Application());
        lista->Show();
        lista->ComboPeriodo->SetItemIndex(lista->ComboPeriodo->IndexOf("Mês Passado"));
        const auto busca = [&] { lista->B_LocalizaClick(nullptr); };

        // One search measured against its final statement: the list until
        // the grid holds every row, against the bare statement with every
        // cell read; the list until its first page can be drawn, against the
        // bare statement's first row. The rest of the list's rows is read
        // (untimed) before the bare side runs on the same session.
        const auto mede = [&](const char* titulo, long vezes) {
            busca();  // warm both sides up once
            lista->TodosOsPedidos();
            const Comando comando = ComandoFinal(lista->MainTable);
            int linhas = 0;
            const long long texto = TodasAsCelulas(conexao.get(), comando, linhas);
            std::printf("%s: company %ld, %s to %s: %d rows listed (%d in the grid), %d from the bare statement, "
                        "%.1f MB of text%s\n",
                        titulo, empresa, rtl::DateToStr(lista->MainTable.ParamByName("DATA").AsDateTime()).c_str(),
                        rtl::DateToStr(lista->MainTable.ParamByName("DATA_FINAL").AsDateTime()).c_str(),
                        lista->MainTable.RecordCount(), lista->view_Pedido->record_count(), linhas,
                        static_cast<double>(texto) / 1048576.0, gerado ? " (generated database)" : "");
            std::fflush(stdout);

            std::vector<double> lista_ms, libpq_ms, razao, pagina_ms, primeira_ms, razao_pagina;
            for (long i = 0; i < vezes; ++i) {
                // The side that goes first alternates.
                const bool lista_primeiro = i % 2 == 0;
                double l = 0, b = 0;
                const auto lado_lista = [&] {
                    const auto t0 = Relogio::now();
                    busca();
                    lista->TodosOsPedidos();
                    l = Ms(t0, Relogio::now());
                    if (lista->view_Pedido->record_count() != linhas) {
                        std::fprintf(stderr, "the grid does not hold every row\n");
                        std::exit(1);
                    }
                };
                const auto lado_libpq = [&] {
                    const auto t0 = Relogio::now();
                    TodasAsCelulas(conexao.get(), comando, linhas);
                    b = Ms(t0, Relogio::now());
                };
                if (lista_primeiro) {
                    lado_lista();
                    lado_libpq();
                } else {
                    lado_libpq();
                    lado_lista();
                }
                lista_ms.push_back(l);
                libpq_ms.push_back(b);
                razao.push_back(l / b);

                double p = 0, r = 0;
                const auto pagina = [&] {
                    const auto t0 = Relogio::now();
                    busca();
                    PrimeiraPagina(*lista->view_Pedido);
                    p = Ms(t0, Relogio::now());
                    lista->TodosOsPedidos();
                };
                if (lista_primeiro) {
                    pagina();
                    r = PrimeiraLinha(conexao.get(), comando);
                } else {
                    r = PrimeiraLinha(conexao.get(), comando);
                    pagina();
                }
                pagina_ms.push_back(p);
                primeira_ms.push_back(r);
                razao_pagina.push_back(p / r);
            }
            std::printf("  every row, %ld alternating pairs (medians): list until the grid holds every row %.1f ms,"
                        " bare statement, every cell %.1f ms, ratio %.3f (goal <= 1.2)\n",
                        vezes, Mediana(lista_ms), Mediana(libpq_ms), Mediana(razao));
            std::printf("  first page: list until its first page can be drawn %.1f ms, bare statement's first row"
                        " (single-row mode) %.1f ms, ratio %.3f (goal <= 1.2)\n",
                        Mediana(pagina_ms), Mediana(primeira_ms), Mediana(razao_pagina));
            std::fflush(stdout);
            const double antiga = PrimeiraLinha(conexao.get(), ComandoDaReferencia(*lista));
            std::printf("  the replaced statement's first row %.1f ms: the list's first page comes %.1f times sooner\n",
                        antiga, antiga / Mediana(pagina_ms));
            std::fflush(stdout);
            return texto;
        };

        // One month: "Mês Passado" from the server's day.
        lista->ComboPeriodo->SetItemIndex(lista->ComboPeriodo->IndexOf("Mês Passado"));
        mede("one month", rodadas);

        // The company's whole history: a custom period over every year.
        lista->ComboPeriodo->SetItemIndex(lista->ComboPeriodo->IndexOf("Periodo Personalizado"));
        lista->Data->SetDate(rtl::EncodeDate(1990, 1, 1));
        lista->DataFinal->SetDate(rtl::EncodeDate(2100, 12, 31));
        const long long texto = mede("whole history", std::max(1L, rodadas / 2));
        // The memory the list holds for the whole history against the text
        // of its rows.
        lista->MainTable.Close();
        const long antes = ResidenteKb();
        busca();
        lista->TodosOsPedidos();
        PrimeiraPagina(*lista->view_Pedido);
        const long depois = ResidenteKb();
        std::printf("  memory held for every row of the whole history: %.1f MB for %.1f MB of text, ratio %.2f "
                    "(goal <= 2)\n",
                    static_cast<double>(depois - antes) / 1024.0, static_cast<double>(texto) / 1048576.0,
                    static_cast<double>(depois - antes) * 1024.0 / static_cast<double>(std::max(1LL, texto)));
#ifndef NDEBUG
        std::printf("note: this is an unoptimized build; run scripts/bench for figures that count\n");
#endif
    }
    biblioteca::DataModule_Library = nullptr;
    modulo->Free();
    return 0;
}
