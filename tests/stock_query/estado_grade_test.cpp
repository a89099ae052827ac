// The grid-state keeper over a product view grouped by family and line: what
// it remembers, and how it puts it back on a view whose rows were read again
// in another order, with a product gone.
#include <gtest/gtest.h>

#include "stock_query/estado_grade.hpp"

namespace {

using consulta_estoque::TcxGridStatus;
using consulta_estoque::TRecordInfo;

struct Produto {
    int sequencial;
    const char* familia;
    const char* linha;
};

grid::MemoryRows Linhas(std::initializer_list<Produto> produtos) {
    grid::MemoryRows rows({{"SEQUENCIAL_PRODUTO", grid::FieldKind::Integer, ""},
                           {"DESCRICAO_FAMILIA", grid::FieldKind::Text, ""},
                           {"DESCRICAO_LINHA", grid::FieldKind::Text, ""}});
    for (const Produto& p : produtos) rows.add({p.sequencial, p.familia, p.linha});
    return rows;
}

class EstadoGrade : public ::testing::Test {
protected:
    EstadoGrade() : antes("DBTVConsulta") {
        auto& familia = antes.add_column("Familia", "DESCRICAO_FAMILIA", "Família");
        auto& linha = antes.add_column("Linha", "DESCRICAO_LINHA", "Linha");
        antes.add_column("Produto", "SEQUENCIAL_PRODUTO", "Produto");
        antes.add_column("Outra", "SEQUENCIAL_PRODUTO", "Outra");
        familia.sort_order = linha.sort_order = grid::SortOrder::Ascending;
        antes.group_by(familia, 0);
        antes.group_by(linha, 1);
        antes.key_field_names = "SEQUENCIAL_PRODUTO";
        antes.options.multi_select = true;
        antes.load(Linhas({{1, "BOVINOS", "CORTES"}, {2, "BOVINOS", "CORTES"}, {3, "BOVINOS", "MIÚDOS"},
                           {4, "SUÍNOS", "CORTES"}, {5, "SUÍNOS", "CORTES"}}));
    }

    // Row index of the data row of a product (-1 when not shown).
    static int LinhaDoProduto(const grid::TableView& v, int sequencial) {
        return v.row_index_of_record(v.find_record_by_key(rtl::Variant(sequencial)));
    }
    // The groups shown expanded, as "family/line" texts.
    static std::vector<std::string> Expandidos(const grid::TableView& v) {
        std::vector<std::string> grupos;
        for (int i = 0; i < v.row_count(); ++i)
            if (v.row(i).is_group() && v.row(i).expanded)
                grupos.push_back(std::to_string(v.row(i).level) + ":" + rtl::VarToStr(v.row(i).group_value));
        return grupos;
    }

    grid::BandedTableView antes;
};

// Family BOVINOS and its line MIÚDOS expanded, product 3 selected and
// focused, columns 2 to 3 selected, top row the first family: the reloaded
// view (rows in another order, product 1 gone) shows the same.
TEST_F(EstadoGrade, RestoresExpansionSelectionFocusAndTopRowByKeyAfterAReload) {
    antes.expand_row(0);  // BOVINOS: BOVINOS, CORTES, MIÚDOS, SUÍNOS
    antes.expand_row(2);  // MIÚDOS
    const int linha3 = LinhaDoProduto(antes, 3);
    ASSERT_GE(linha3, 0);
    antes.select_row(linha3);
    ASSERT_TRUE(antes.focus_row(linha3));
    antes.select_columns(1, 2);
    antes.set_top_row_index(0);
    const TcxGridStatus estado(antes);
    EXPECT_EQ(estado.GroupRecords().size(), 2u);
    EXPECT_EQ(estado.GroupRecords()[0].ALevel, 0);
    EXPECT_EQ(estado.GroupRecords()[1].ALevel, 1);
    ASSERT_EQ(estado.SelectedRecords().size(), 1u);
    EXPECT_EQ(estado.SelectedRecords()[0].KeyValues, rtl::Variant(3));
    EXPECT_EQ(estado.SelectedRecords()[0].ALevel, 2);
    ASSERT_TRUE(estado.AFocusedRow());
    EXPECT_EQ(estado.AFocusedRow()->KeyValues, rtl::Variant(3));
    EXPECT_EQ(estado.SelStartItem(), 1);
    EXPECT_EQ(estado.SelEndItem(), 2);
    ASSERT_TRUE(estado.TopRow());
    EXPECT_EQ(estado.TopRow()->ALevel, 0);

    auto depois = antes.clone_layout("DBTVConsulta");
    depois->load(Linhas({{5, "SUÍNOS", "CORTES"}, {3, "BOVINOS", "MIÚDOS"}, {4, "SUÍNOS", "CORTES"},
                         {2, "BOVINOS", "CORTES"}}));
    depois->full_expand();  // what the search leaves before the restore
    const int pinturas = depois->paint_count();
    estado.Restore(*depois);

    EXPECT_EQ(Expandidos(*depois), (std::vector<std::string>{"0:BOVINOS", "1:MIÚDOS"}));
    const int linha = LinhaDoProduto(*depois, 3);
    ASSERT_GE(linha, 0);
    EXPECT_EQ(depois->focused_row_index(), linha);
    EXPECT_EQ(depois->selected_records(), std::vector<int>{depois->find_record_by_key(rtl::Variant(3))});
    EXPECT_EQ(depois->selected_column_first(), 1);
    EXPECT_EQ(depois->selected_column_last(), 2);
    EXPECT_EQ(depois->top_row_index(), 0);
    EXPECT_LE(depois->paint_count(), pinturas + 1) << "one repaint at the end";
}

// A remembered product that is gone is skipped; the rest is still restored;
// a view whose groups were all collapsed stays collapsed.
TEST_F(EstadoGrade, ARowThatIsGoneIsSkippedAndCollapsedGroupsStayCollapsed) {
    antes.expand_row(0);
    const int linha1 = LinhaDoProduto(antes, 1);
    ASSERT_EQ(linha1, -1) << "the line group is still collapsed";
    antes.expand_row(1);  // CORTES of BOVINOS
    ASSERT_TRUE(antes.focus_row(LinhaDoProduto(antes, 1)));
    antes.select_row(LinhaDoProduto(antes, 1));
    antes.select_row(LinhaDoProduto(antes, 2), true);
    const TcxGridStatus estado(antes);

    auto depois = antes.clone_layout("DBTVConsulta");
    depois->load(Linhas({{2, "BOVINOS", "CORTES"}, {4, "SUÍNOS", "CORTES"}}));
    EXPECT_NO_THROW(estado.Restore(*depois));
    EXPECT_EQ(depois->selected_records(), std::vector<int>{depois->find_record_by_key(rtl::Variant(2))});
    EXPECT_EQ(Expandidos(*depois), (std::vector<std::string>{"0:BOVINOS", "1:CORTES"}));

    antes.full_collapse();
    antes.clear_selection();
    const TcxGridStatus fechado(antes);
    EXPECT_TRUE(fechado.GroupRecords().empty());
    depois->full_expand();
    fechado.Restore(*depois);
    EXPECT_TRUE(Expandidos(*depois).empty());
}

}  // namespace
