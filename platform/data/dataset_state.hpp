#pragma once
// The states a dataset moves through; shared by datasets, data sources and the
// data-aware controls that watch them.
namespace data {

enum class DataSetState {
    Inactive,  // closed
    Browse,    // open, reading
    Edit,      // current record being changed
    Insert,    // a new record being filled
    CalcFields // calculated fields being computed (OnCalcFields runs)
};

inline bool IsEditing(DataSetState s) { return s == DataSetState::Edit || s == DataSetState::Insert; }

}  // namespace data
