/*
 * Relays dataset events to the registered links and then to the source's own handlers. Ordinary
 * notifications go through each_link and are dropped while Enabled is false; the two destruction
 * notices bypass that test, because a link must not keep a dangling pointer. Links are held as
 * plain pointers, so a link has to call RemoveLink before it dies.
 */
#include "platform/data/data_source.hpp"

#include <algorithm>

#include "platform/data/dataset.hpp"

namespace data {

TDataSource::~TDataSource() {
    if (dataset_) dataset_->detach_source(this);
    // A source may go before the controls that show it (a form's members go
    // before the components it owns).
    std::vector<DataLink*> links;
    // With links_ emptied first, a RemoveLink made from SourceDestroyed cannot disturb this loop.
    links.swap(links_);
    for (DataLink* link : links) link->SourceDestroyed();
}

void TDataSource::SetDataSet(TDataSet* dataset) {
    if (dataset == dataset_) return;
    if (dataset_) dataset_->detach_source(this);
    dataset_ = dataset;
    if (dataset_) dataset_->attach_source(this);
    NotifyDataSetChanged();
}

DataSetState TDataSource::State() const { return dataset_ ? dataset_->State() : DataSetState::Inactive; }

// With AutoEdit off, a browsing dataset is left alone and the result is false.
bool TDataSource::Edit() {
    if (!dataset_) return false;
    if (AutoEdit && dataset_->State() == DataSetState::Browse) dataset_->Edit();
    return IsEditing(dataset_->State());
}

void TDataSource::AddLink(DataLink* link) {
    if (std::find(links_.begin(), links_.end(), link) == links_.end()) links_.push_back(link);
}

void TDataSource::RemoveLink(DataLink* link) {
    links_.erase(std::remove(links_.begin(), links_.end(), link), links_.end());
}

// Walks a copy and looks each link up again, so one removed by an earlier link is skipped; one
// added meanwhile waits for the next event.
template <class F>
void TDataSource::each_link(F&& f) {
    if (!Enabled) return;
    // A link may remove itself while being told.
    for (DataLink* link : std::vector<DataLink*>(links_))
        if (std::find(links_.begin(), links_.end(), link) != links_.end()) f(*link);
}

void TDataSource::NotifyStateChanged(DataSetState old_state, DataSetState new_state) {
    each_link([&](DataLink& l) { l.StateChanged(*this, old_state, new_state); });
    if (Enabled && OnStateChange) OnStateChange(*this);
}

void TDataSource::NotifyRowsChanged(const RowsChange& change) {
    each_link([&](DataLink& l) { l.RowsChanged(*this, change); });
    if (Enabled && OnDataChange) OnDataChange(*this, nullptr);
}

void TDataSource::DataSetDestroyed() {
    // Cleared before the links are told, so State() already answers Inactive inside their
    // callbacks.
    dataset_ = nullptr;
    for (DataLink* link : std::vector<DataLink*>(links_))
        if (std::find(links_.begin(), links_.end(), link) != links_.end()) link->DataSetDestroyed(*this);
}

void TDataSource::NotifyRecordChanged() {
    each_link([&](DataLink& l) { l.RecordChanged(*this); });
    if (Enabled && OnDataChange) OnDataChange(*this, nullptr);
}

void TDataSource::NotifyFieldChanged(TField& field) {
    each_link([&](DataLink& l) { l.FieldChanged(*this, field); });
    if (Enabled && OnDataChange) OnDataChange(*this, &field);
}

void TDataSource::NotifyUpdateData() {
    each_link([&](DataLink& l) { l.UpdateData(*this); });
    if (Enabled && OnUpdateData) OnUpdateData(*this);
}

}  // namespace data
