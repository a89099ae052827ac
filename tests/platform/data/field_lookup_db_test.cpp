// Fields found by name on every record of a screen: without regard to case
// (accented letters too) and without allocating anything.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "data_fixture.hpp"
#include "platform/data/errors.hpp"

namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
}  // namespace

// Every allocation of this test program passes here; only those made while
// `counting` is on are counted. (GCC takes the free in a replaced operator
// delete for a mismatch with new.)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    if (counting) ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

using namespace data;

class FieldLookupTest : public DataTest {};

TEST_F(FieldLookupTest, FieldByNameIgnoresCaseAndAllocatesNothing) {
    TQuery q;
    q.SQL.Add("SELECT 1 AS codigo, 'a' AS \"Descrição Longa\", 2 AS \"PREÇO\", 3 AS codigo_2, 4 AS \"Ação\"");
    q.Open();
    struct Case {
        const char* asked;
        const char* found;  // nullptr: no such field
    };
    const Case cases[] = {
        {"CODIGO", "codigo"},
        {"Codigo_2", "codigo_2"},
        {"descrição longa", "Descrição Longa"},
        {"DESCRIÇÃO LONGA", "Descrição Longa"},
        {"preço", "PREÇO"},
        {"AÇÃO", "Ação"},
        {"PRECO", nullptr},
        {"codig", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        allocations = 0;
        counting = true;
        TField* f = nullptr;
        for (int i = 0; i < 100; ++i) f = q.FindField(c.asked);
        counting = false;
        EXPECT_EQ(allocations, 0);
        if (c.found) {
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(f->FieldName(), c.found);
            EXPECT_EQ(&q.FieldByName(c.asked), f);
        } else {
            EXPECT_EQ(f, nullptr);
            EXPECT_THROW(q.FieldByName(c.asked), EDatabaseError);
        }
    }
}
