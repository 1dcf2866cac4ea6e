/*
 * Appends each line off-screen at kStartX, on the row below the lines already held. Once per frame
 * it walks the lines in order: a line still waiting halts the walk, a spent line is erased, and
 * each live line is aged, numbered by its drawn position, and drawn.
 */
#include "gadget/SceneGadgetScrollMessageQueueBase.h"

void SceneGadgetScrollMessageQueueBase::addLine(std::string_view text, int style) {
    if (entries_.size() >= kMaxEntries) entries_.pop_front();
    Entry entry;
    entry.text = std::string(text);
    entry.style = style;
    entry.x = kStartX;
    entry.y = kLineHeight * static_cast<int>(entries_.size()) + kTop;
    entries_.push_back(std::move(entry));
}

void SceneGadgetScrollMessageQueueBase::frameStep() {
    beginStep();
    int drawn = 0;
    for (auto it = entries_.begin(); it != entries_.end();) {
        Entry& entry = *it;
        if (entry.delay > 0) {
            // This line is still waiting, and so is every line after it.
            --entry.delay;
            break;
        }
        if (entry.life <= 0) {
            it = entries_.erase(it);
            continue;
        }
        --entry.life;
        entry.lineIndex = drawn++;
        drawEntry(entry);
        ++it;
    }
}
