#pragma once
#include "gadget/SceneGadgetBase.h"

#include <deque>
#include <string>

// Lines of text that scroll onto the screen, live for a while and fade away. Keeps the lines;
// the derived gadgets decide how they move and look.
class SceneGadgetScrollMessageBase : public SceneGadgetBase {
  public:
    static constexpr int kLife = 300;
    static constexpr int kDelay = 20;
    // Lines nobody shows would pile up without end; the oldest go beyond this many.
    static constexpr size_t kMaxEntries = 256;

    struct Entry {
        std::string text;
        int lineIndex = 0;
        int y = 0;
        int x = 0;
        int style = 0;
        int life = kLife;
        int delay = kDelay;
    };

    void reset() override { entries_.clear(); }

    // One frame: ages the lines and draws them.
    virtual void frameStep() = 0;
    virtual void drawEntry(Entry& entry) = 0;

    const std::deque<Entry>& entries() const { return entries_; }

  protected:
    std::deque<Entry> entries_;
};
