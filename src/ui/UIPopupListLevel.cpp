/*
 * Turns a level number into a page and fills that page's buttons. Opening goes from Show() through
 * PageOf to Show(page), which sets the arrows and dots and ends in SetData; the arrow handlers
 * enter at Show(page) too. OnCreate must have counted the children first, because the paging is
 * worked out from those two counts.
 */
#include "src/ui/UIPopupListLevel.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "src/player/UserData.h"
#include "src/ui/UIButtonLevel.h"
#include "src/ui/UIControls.h"

namespace ropemaze {

namespace {

int32_t ChildCount(const engine::Ref<engine::RectTransform>& parent) {
    const engine::RectTransform* p = parent.Get();
    return p ? static_cast<int32_t>(p->Owner().ChildCount()) : 0;
}

void SetButtonShown(const engine::Ref<engine::Button>& button, bool shown) {
    if (engine::Button* b = button.Get()) b->Owner().SetActive(shown);
}

}  // namespace

void UIPopupListLevel::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    v("pnl_popup", pnl_popup);
    v("rct_listLevel", rct_listLevel);
    v("btn_nextPage", btn_nextPage);
    v("btn_prefPage", btn_prefPage);
    v("btn_back", btn_back);
    v("rct_pageNodeParent", rct_pageNodeParent);
    v("MaximumPageCount", MaximumPageCount);
    v("countPerPage", countPerPage);
    v("CurrentPage", CurrentPage);
}

void UIPopupListLevel::OnCreate() {
    BindClick(btn_nextPage, [this] { OnClickNextPage(); });
    BindClick(btn_prefPage, [this] { OnClickBackPage(); });
    BindClick(btn_back, [this] { OnClickBack(); });
    // Both counts replace any values that came in through Fields, so adding a button or a dot to
    // the layout is enough to change the paging.
    countPerPage = ChildCount(rct_listLevel);
    MaximumPageCount = ChildCount(rct_pageNodeParent);
}

// With 9 buttons and 5 dots, level 20 gives page 2, while level 100 gives 11 and is cut to 4; a
// negative level counts as 0.
int32_t UIPopupListLevel::PageOf(int32_t level) const {
    // An empty grid would otherwise divide by zero.
    if (countPerPage <= 0) return 0;
    const int32_t page = std::max(level, 0) / countPerPage;
    // A level past the last page has no page of its own: the last page is the nearest.
    return std::clamp(page, 0, std::max(MaximumPageCount - 1, 0));
}

void UIPopupListLevel::Show() {
    OpenPanel(pnl_popup.Get());
    Show(PageOf(UserData::Instance().CurrentLevel));
}

void UIPopupListLevel::Show(int32_t page) {
    SetButtonShown(btn_prefPage, page > 0);
    SetButtonShown(btn_nextPage, page < MaximumPageCount - 1);
    CurrentPage = page;
    if (engine::RectTransform* dots = rct_pageNodeParent.Get()) {
        engine::SceneObject& row = dots->Owner();
        for (size_t i = 0; i < row.ChildCount(); ++i) {
            engine::SceneObject& dot = row.Child(i);
            if (dot.ChildCount() > 0) dot.Child(0).SetActive(static_cast<int32_t>(i) == page);
        }
    }
    SetData(page * countPerPage);
}

void UIPopupListLevel::SetData(int32_t from) {
    engine::RectTransform* grid = rct_listLevel.Get();
    if (!grid) return;
    engine::SceneObject& buttons = grid->Owner();
    // A child without UIButtonLevel is passed over but still uses up its number: on page 2 with 9
    // buttons, child 3 stands for level 21 whatever its neighbours are.
    for (int32_t i = 0; i < countPerPage && i < static_cast<int32_t>(buttons.ChildCount()); ++i)
        if (auto* button = buttons.Child(static_cast<size_t>(i)).GetComponent<UIButtonLevel>())
            button->SetData(from + i);
}

void UIPopupListLevel::OnClickNextPage() {
    // No upper limit is applied here; Show hides this button on the last page.
    Show(CurrentPage + 1);
    PlayUISound(SFXId::ButtonGenericClick);
}

void UIPopupListLevel::OnClickBackPage() {
    Show(std::max(0, CurrentPage - 1));
    PlayUISound(SFXId::ButtonGenericBack);
}

void UIPopupListLevel::OnClickBack() {
    ClosePanel(pnl_popup.Get());
    PlayUISound(SFXId::ButtonGenericBack);
}

}  // namespace ropemaze
