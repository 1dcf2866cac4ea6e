#pragma once

class GadgetTableSet;
struct SaveDataBlock;

// Base of the small shared gadgets held by ManagerGadget: each knows the tables and the save block.
class GadgetBase {
  public:
    virtual ~GadgetBase() = default;
    virtual void init() = 0;

    void bind(const GadgetTableSet* tables, SaveDataBlock* save) {
        tables_ = tables;
        save_ = save;
        init();
    }

  protected:
    const GadgetTableSet* tables_ = nullptr;
    SaveDataBlock* save_ = nullptr;
};
