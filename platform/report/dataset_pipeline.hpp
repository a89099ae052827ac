#pragma once
// A dataset of the data-access kit as a report pipeline: the report walks
// the dataset itself (First/Next) and prints each field's display text.
#include <string>

#include "platform/data/dataset.hpp"
#include "platform/report/pipeline.hpp"

namespace report {

// The data kit's one mapping (data::FieldKindOf), under the report kit's name.
inline FieldKind fieldKindOf(data::FieldType type) { return data::FieldKindOf(type); }

class DataSetPipeline : public DataPipeline {
public:
    DataSetPipeline(data::TDataSet& dataset, std::string name) : dataset_(dataset), name_(std::move(name)) {}

    data::TDataSet& dataset() const { return dataset_; }

    std::string name() const override { return name_; }
    std::vector<FieldInfo> fields() const override;
    void first() override { dataset_.First(); }
    void next() override { dataset_.Next(); }
    bool eof() const override { return !dataset_.Active() || dataset_.Eof(); }
    FieldValue field(std::string_view fieldName) const override;

private:
    data::TDataSet& dataset_;
    std::string name_;
};

}  // namespace report
