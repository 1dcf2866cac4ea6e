/*
 * Connects the scene gadgets to the save store. Save requests and the once-a-frame delivery of
 * finished writes are passed on only when a store is set. A failed write becomes a spoken line,
 * face 0, whose text is chosen by the kind of save.
 */
#include "gadget/SceneGadgetAutoSaver.h"

#include "gadget/NotificationSink.h"
#include "save/SaveStore.h"

void SceneGadgetAutoSaver::setStore(SaveStore* store) {
    store_ = store;
    // A null store leaves the gadget unbound, and every forwarding call below becomes a no-op.
    if (!store_) return;
    // The listener captures this, so the gadget must outlive the store's use of it. The second
    // argument is ignored, and nothing is said while no notices sink is set.
    store_->setFailureListener([this](SaveStore::SaveKind kind, int) {
        if (notices_) notices_->say(failureNotice(kind), 0);
    });
}

const char* SceneGadgetAutoSaver::failureNotice(SaveStore::SaveKind kind) {
    switch (kind) {
    case SaveStore::SaveKind::Slot:
        return "セーブできませんでした（元のファイルはそのまま）<br>"
               "保存先の空き容量と書き込み権限を確かめてください";
    case SaveStore::SaveKind::AutoRing:
        return "自動セーブできませんでした<br>保存先の空き容量と書き込み権限を確かめてください";
    // These two kinds leave the switch and share the message returned after it.
    case SaveStore::SaveKind::System:
    case SaveStore::SaveKind::ReadFlags:
        break;
    }
    return "設定と記録を保存できませんでした<br>保存先の空き容量と書き込み権限を確かめてください";
}

void SceneGadgetAutoSaver::autoSave() {
    if (store_) store_->autoSave();
}

void SceneGadgetAutoSaver::saveSystem() {
    if (store_) store_->saveSystem();
}

void SceneGadgetAutoSaver::collectFinishedSaves() {
    if (store_) store_->deliverFinished();
}
