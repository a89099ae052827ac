/*
 * Describes a dataset's columns and reads its current row for the report, holding no copy, so
 * values follow the dataset's cursor.
 */
#include "platform/report/dataset_pipeline.hpp"

#include "platform/data/field.hpp"
#include "platform/rtl/exceptions.hpp"

namespace report {

std::vector<FieldInfo> DataSetPipeline::fields() const {
    std::vector<FieldInfo> infos;
    for (int i = 0; i < dataset_.FieldCount(); ++i) {
        const data::TField& f = dataset_.Fields(i);
        infos.push_back(FieldInfo{f.FieldName(), f.DisplayLabel(), fieldKindOf(f.DataType())});
    }
    return infos;
}

FieldValue DataSetPipeline::field(std::string_view fieldName) const {
    data::TField* f = dataset_.FindField(fieldName);
    if (f == nullptr) throw rtl::Exception("Pipeline " + name_ + ": field " + std::string(fieldName) + " not found");
    // eof() is also true for a closed dataset, so no value is read without a row.
    if (eof()) throw rtl::Exception("Pipeline " + name_ + ": no current row");
    return FieldValue{f->Value(), f->DisplayText()};
}

}  // namespace report
