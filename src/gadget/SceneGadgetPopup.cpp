/*
 * Queues notices and shows only the front one. drawPopups ages it by one frame per call, first
 * through its show time and then through its hide time. It sets the edge offsets and easeStep so
 * the graphics layer slides the frame picture in from the right, and later slides it back out. The
 * frame and one or two lines of text are drawn at kTop. addPopup splits the text into two lines up
 * front and drops the oldest notice when the queue is full.
 */
#include "gadget/SceneGadgetPopup.h"

#include "data/TextHelpers.h"
#include "gfx/ManagerGraphics.h"

void SceneGadgetPopup::reset() {
    imageGroup = kImageGroup;
    notices_.clear();
}

int SceneGadgetPopup::frameImage(int kind) {
    switch (kind) {
    case 1:
        return 152;
    case 2:
        return 153;
    case 3:
        return 154;
    case 4:
        return 267;
    default:
        return 0;
    }
}

void SceneGadgetPopup::addPopup(std::string_view text, int kind) {
    if (notices_.size() >= kMaxNotices) notices_.pop_front();
    Notice notice;
    notice.text = std::string(text);
    std::string lines[2];
    splitTextLines(text, lines, 2);
    notice.firstLine = lines[0];
    notice.secondLine = lines[1];
    notice.kind = kind;
    notices_.push_back(std::move(notice));
}

void SceneGadgetPopup::drawPopups() {
    if (graphics_) graphics_->loadImageGroup(imageGroup);
    // A notice whose two timers are both spent is removed here, and the one behind it starts
    // ageing in this same frame; only one notice's timer moves per call.
    while (!notices_.empty()) {
        Notice& first = notices_.front();
        if (first.showTimer > 0) {
            first.showTimer -= 1;
            break;
        }
        if (first.hideTimer > 0) {
            first.hideTimer -= 1;
            break;
        }
        notices_.pop_front();
    }
    if (notices_.empty() || !graphics_) return;

    const Notice& notice = notices_.front();
    ManagerGraphics& g = *graphics_;
    const bool showing = notice.showTimer > 0;
    const int offset = showing ? kSlideIn : kSlideOut;
    // easeStep is the number of frames already spent in the current phase. With the slow curve, a
    // shown notice starts at x 864+486 = 1350 and eases to 864. A hiding one starts at 1280-386 =
    // 894 and eases back to 1280.
    g.easeStep = showing ? notice.showLength - notice.showTimer : notice.hideLength - notice.hideTimer;
    g.edgeOffset = {offset, 0, offset, 0};
    g.edgeFastCurve = {false, false, false, false};
    g.setBlend(BlendMode::None, 0);

    const int left = showing ? kShownX : kHiddenX;
    g.x1 = left;
    g.y1 = kTop;
    if (int frame = frameImage(notice.kind); frame != 0) g.drawImage(frame);

    const bool twoLines = notice.secondLine != "-";
    g.textColor = 0xFFFFFF;
    g.x1 = left + 30;
    // With two lines the text rises 10 px, so the lines sit at y 85 and 105 around the single-line
    // position 95.
    g.y1 = kTop + 65 - (twoLines ? 10 : 0);
    g.drawText(kFont, notice.firstLine);
    if (twoLines) {
        g.y1 += 20;
        g.drawText(kFont, notice.secondLine);
    }
    g.resetDrawState();
}
