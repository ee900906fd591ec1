#pragma once
// The panel's page of registered options: one section per category, a switch, a number box
// or a button per option. What it shows comes from the options model, which decides when
// values are read again.

#include "sdk/debugpanel/OptionsModel.h"

namespace debugoverlay {

class PanelItems;

class OptionsPage {
public:
    void Draw(PanelItems& items);

private:
    void DrawEntry(const sdk::debugpanel::OptionsModel::Entry& entry, PanelItems& items);

    sdk::debugpanel::OptionsModel model_;
};

}  // namespace debugoverlay
