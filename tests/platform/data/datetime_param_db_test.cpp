// Date-times sent to the server hold whole seconds, as the columns do: a
// value with milliseconds is truncated, never rounded by the server into the
// next second (or the next day).
#include <gtest/gtest.h>

#include "data_fixture.hpp"
#include "platform/data/update_sql.hpp"
#include "platform/rtl/datetime.hpp"

using namespace data;

namespace {

// Sends date-times to the server by three routes, each named by Path, and compares what the column
// stored with the expected text. A Case pairs a route and a value with that text. The fixture
// empties the table once per test, so the test hands write() a new id for each case, and write()
// stores one row under it and reads it back as the server formats it.
enum class Path { TypedParameter, UntypedParameter, PostedField };

struct Case {
    const char* what;
    Path path;
    rtl::TDateTime value;
    const char* stored;
};

rtl::TDateTime at(int y, int mo, int d, int h, int mi, int s, int ms) { return rtl::EncodeDateTime(y, mo, d, h, mi, s, ms); }

}  // namespace

class DateTimeParamTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        // timestamp(0) rounds fractions to the nearest second, so 23:59:59.999 sent with its
        // milliseconds would be stored as 00:00:00 of the next day.
        exec("CREATE TABLE IF NOT EXISTS public.dt_evento (id int primary key, momento timestamp(0))");
        // The table may remain from an earlier run, and ids start again at 1, so old rows would
        // break the primary key.
        exec("TRUNCATE public.dt_evento");
    }

    std::string write(int id, const Case& c) {
        if (c.path == Path::PostedField) {
            // The row has to exist with a null momento first, because this route reaches the
            // column through an UPDATE.
            exec("INSERT INTO public.dt_evento VALUES (" + std::to_string(id) + ", NULL)");
            TUpdateSQL upd;
            upd.ModifySQL.SetText("UPDATE public.dt_evento SET momento = :MOMENTO WHERE id = :OLD_ID");
            TQuery q;
            q.SQL.Add("SELECT id, momento FROM public.dt_evento WHERE id = :id");
            q.ParamByName("id").AsInteger(id);
            q.UpdateObject = &upd;
            q.Open();
            q.Edit();
            q.FieldByName("momento").AsDateTime(c.value);
            q.Post();
        } else {
            TQuery ins;
            ins.SQL.Add("INSERT INTO public.dt_evento VALUES (:id, :momento)");
            ins.ParamByName("id").AsInteger(id);
            // AsDateTime gives the parameter a date type; the variant in the other branch carries
            // the same value without one being set.
            if (c.path == Path::TypedParameter) ins.ParamByName("momento").AsDateTime(c.value);
            else ins.ParamByName("momento").Value(rtl::Variant::FromDateTime(c.value));
            ins.ExecSQL();
        }
        return column("SELECT to_char(momento, 'YYYY-MM-DD HH24:MI:SS') FROM public.dt_evento WHERE id = " +
                      std::to_string(id))[0];
    }
};

TEST_F(DateTimeParamTest, MillisecondsAreTruncatedToTheSecondTheColumnHolds) {
    const std::vector<Case> cases = {
        {"the last instant of a month stays in that day", Path::TypedParameter, at(2024, 3, 31, 23, 59, 59, 999),
         "2024-03-31 23:59:59"},
        {"half a second is not rounded up", Path::TypedParameter, at(2024, 3, 31, 23, 59, 59, 500),
         "2024-03-31 23:59:59"},
        {"the last instant of a year", Path::TypedParameter, at(2025, 12, 31, 23, 59, 59, 999), "2025-12-31 23:59:59"},
        {"a whole second is kept", Path::TypedParameter, at(2024, 3, 31, 8, 15, 30, 0), "2024-03-31 08:15:30"},
        {"a value bound without a type", Path::UntypedParameter, at(2024, 3, 31, 23, 59, 59, 999),
         "2024-03-31 23:59:59"},
        {"a field posted through the update object", Path::PostedField, at(2024, 3, 31, 23, 59, 59, 999),
         "2024-03-31 23:59:59"},
    };
    int id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(write(++id, c), c.stored);
    }
}
