#pragma once

class PainterCatalogue;

// Painters of the interface pictures: dialog frames and plates, the message window, buttons,
// rows, badges, bars, popups, strips, cover bands and the background wipe tiles.
class UiPainters {
  public:
    static void addTo(PainterCatalogue& catalogue);
};
