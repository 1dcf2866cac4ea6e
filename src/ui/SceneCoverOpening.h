#pragma once
#include "ui/SceneCoverBanner.h"

// The picture story before the prologue: ten pages, each coming in, holding and going away.
// `scroll` is the page number here.
class SceneCoverOpening : public SceneCoverBanner {
  public:
    static constexpr int kPageCount = 10;
    static constexpr int kOpeningMusic = 21;

    // Image record of page p: 797 … 806 for pages 1 … 10, 807 for page 0.
    static int pageImage(int page) { return page == 0 ? 807 : 796 + page; }

    void open() override;
    // The tick turns the page once it has gone away; a click ends a page's hold once it is in.
    bool handleCommand(int command) override;
    void draw() override;

    int page() const { return scroll; }
};
