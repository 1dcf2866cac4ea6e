#pragma once
#include "sim/base/InterfaceUnitBase.h"
#include "sim/economy/InterfaceEconomy.h"

#include <cstdint>

// Hiring: the characters the story offers (their befriend rows on the support page and their
// prices), and the contract that makes an offered character a unit on standby.
class InterfaceStoryOffer : public InterfaceUnitBase {
  public:
    static constexpr int kContractSe = 36;

    void onBound() override;

    // The once-a-second story check; true when it started an event (which ends that second's
    // checks).
    bool offerStory();
    // Suits InterfaceTurnCycle::Hooks::storyOffers (context: an InterfaceStoryOffer).
    static bool offerStoryHook(void* context) {
        return static_cast<InterfaceStoryOffer*>(context)->offerStory();
    }

    // Whether the units page can offer a contract for unit u, and its price.
    bool contractOffered(int unit) const;
    int32_t contractPrice(int unit);
    enum class Contract { Signed, NotEnoughMoney, NotOffered };
    // "Yes" of the contract question.
    Contract signContract(int unit);

    InterfaceEconomy economy;

  private:
    void offer(int unit, int32_t price);
    void offerAgain(int unit, int32_t price);
    bool startOnce(int n);
    bool inDepartment(int unit) const;
    bool offersByStage();
};
