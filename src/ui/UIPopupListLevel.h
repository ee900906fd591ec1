#pragma once
// The home screen's level list: pages of level buttons with page dots and previous / next
// buttons, opening on the page of the current level. The number of buttons on a page and
// the number of pages come from the layout (the children of the button grid and of the dot
// row), not from the number of levels; a current level beyond the last page opens the last
// page.

#include <cstdint>

#include "engine/core/Object.h"
#include "src/ui/UIPopup.h"

namespace engine {
class Button;
}

namespace ropemaze {

class UIPopupListLevel : public UIPopup {
    ENGINE_TYPE(UIPopupListLevel)
public:
    engine::Ref<engine::RectTransform> pnl_popup;      // zooms open and closed
    engine::Ref<engine::RectTransform> rct_listLevel;  // one UIButtonLevel per child
    engine::Ref<engine::Button> btn_nextPage;
    engine::Ref<engine::Button> btn_prefPage;
    engine::Ref<engine::Button> btn_back;
    // One dot per page; a dot's first child is its mark for the open page.
    engine::Ref<engine::RectTransform> rct_pageNodeParent;
    int32_t MaximumPageCount = 0;  // set at creation from the dots
    int32_t countPerPage = 0;      // set at creation from the grid
    int32_t CurrentPage = 0;

    void Fields(engine::FieldVisitor& v) override;
    void OnCreate() override;

    // Opens on the page holding the profile's current level.
    void Show();
    // Shows page `page` (0-based).
    void Show(int32_t page);
    // Gives the page's buttons the levels from, from + 1, ...
    void SetData(int32_t from);
    // The page that holds `level`: the last page for a level beyond it.
    int32_t PageOf(int32_t level) const;

    void OnClickNextPage();
    void OnClickBackPage();
    void OnClickBack();
};

}  // namespace ropemaze
