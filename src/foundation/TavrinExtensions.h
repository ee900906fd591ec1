#pragma once
// Small helpers shared by every screen and by game code: the standard zoom-open and
// zoom-close of popups and panels, collection helpers, the place of a world object on the
// interface (used to point the tutorial at it), a hop animation, and number and time text.

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector.h"
#include "engine/render/Bounds.h"
#include "engine/tween/KeyframeCurve.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UIRect.h"
#include "src/foundation/EnumUtil.h"
#include "src/foundation/Vector2Int.h"

namespace engine {
class Camera;
class Collider2D;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace ropemaze {

class TavrinExtensions {
public:
    TavrinExtensions() = delete;

    // The hop shape of JumpTo: 0 at the ends, 1 at mid-time.
    static const engine::KeyframeCurve jumpingCurve;
    static const std::map<int, engine::Color> colorByLevel;
    static const std::map<int, std::string> frameByLevel;

    // --- popups and panels --------------------------------------------------------------

    // Stops the rectangle's animations (without completing them), sets its scale to zero,
    // activates it and zooms it to full size in 0.15 s (slight overshoot), on unscaled time.
    // A null rectangle gives an inactive tween and runs nothing.
    static engine::Tween DoOpen(engine::RectTransform* rct,
                                std::function<void()> actOnComplete = nullptr);
    // Zooms the rectangle to zero in 0.15 s (slight wind-up), on unscaled time. Stops nothing
    // first and leaves the object active: callers hide it in `actOnComplete` if they want.
    static engine::Tween DoClose(engine::RectTransform* rct,
                                 std::function<void()> actOnComplete = nullptr);
    // The rectangle transform of the transform's object, or null.
    static engine::RectTransform* AsRectTransform(engine::Transform& tr);

    // --- collections --------------------------------------------------------------------

    template <class T, class F>
    static void Foreach(const std::vector<T>& array, F&& action) {
        for (const T& element : array) action(element);
    }

    // One element at a uniform random index; none for a missing or empty sequence.
    template <class T>
    static std::optional<T> GetRandom(const std::vector<T>* enumerable) {
        if (!enumerable || enumerable->empty()) return std::nullopt;
        return (*enumerable)[engine::Random::Range(0, static_cast<int>(enumerable->size()))];
    }
    template <class T>
    static std::optional<T> GetRandom(const std::vector<T>& enumerable) {
        return GetRandom(&enumerable);
    }

    // `count` different elements (by equality) in the order drawn; every element, in order,
    // when `count` reaches the size; none for a missing sequence. A list with fewer distinct
    // elements than `count` gives each distinct element once instead of drawing forever.
    template <class T>
    static std::optional<std::vector<T>> GetRandom(const std::vector<T>* enumerable, int count) {
        if (!enumerable) return std::nullopt;
        const std::vector<T>& all = *enumerable;
        if (count >= static_cast<int>(all.size())) return all;
        std::vector<T> result;
        const int wanted = std::min(count, DistinctCount(all));
        while (static_cast<int>(result.size()) < wanted) {
            const T& drawn = all[engine::Random::Range(0, static_cast<int>(all.size()))];
            if (std::find(result.begin(), result.end(), drawn) == result.end())
                result.push_back(drawn);
        }
        return result;
    }
    template <class T>
    static std::vector<T> GetRandom(const std::vector<T>& enumerable, int count) {
        return *GetRandom(&enumerable, count);
    }

    // Shuffles in place: element i swaps with one at a uniform index from i to the end.
    template <class T>
    static std::vector<T>& Shuffle(std::vector<T>& ts) {
        for (int i = 0; i + 1 < static_cast<int>(ts.size()); ++i) {
            int j = engine::Random::Range(i, static_cast<int>(ts.size()));
            std::swap(ts[i], ts[j]);
        }
        return ts;
    }

    // Index of the first element equal to `ele`, or -1.
    template <class T>
    static int IndexOf(const std::vector<T>& arr, const T& ele) {
        auto it = std::find(arr.begin(), arr.end(), ele);
        return it == arr.end() ? -1 : static_cast<int>(it - arr.begin());
    }
    // A copy of the array grown by one, with `ele` at the end.
    template <class T>
    static std::vector<T> Insert(const std::vector<T>& arr, const T& ele) {
        std::vector<T> grown(arr);
        grown.push_back(ele);
        return grown;
    }

    // The member named `value`, or the enumeration's zero value when none is.
    template <ListedEnum E>
    static E ToEnum(std::string_view value, bool ignoreCase = false) {
        for (const auto& m : EnumMembers<E>::kList)
            if (SameName(m.name, value, ignoreCase)) return m.value;
        return E{};
    }

    // --- numbers and values -------------------------------------------------------------

    // The decimal integer in `input` (sign and surrounding spaces allowed); 0 for anything
    // else, such as "1,000", "", "4.5" or a number out of the 32-bit range.
    static int ToInt(const std::string& input);
    // The agent type id of the first navigation agent setting named so, or -1.
    static int GetAgenTypeIDByName(const std::string& agentTypeName);

    static engine::Vector2 XY(engine::Vector3 origin) { return {origin.x, origin.y}; }
    // Within `posBox` plus or minus `sizeBox` on all three axes, bounds included.
    static bool IsInside(engine::Vector3 me, engine::Vector3 posBox, engine::Vector3 sizeBox);
    // Both coordinates between min and max, bounds included.
    static bool IsInside(Vector2Int me, Vector2Int min, Vector2Int max);
    // The collider whose object stands nearest to `pos` (the first of equals), or null when
    // `found` holds none.
    static engine::Collider2D* GetNearest(std::span<engine::Collider2D* const> found,
                                          engine::Vector3 pos);
    // The first child whose object is inactive, or null.
    static engine::Transform* GetFirstInactiveChild(engine::Transform& parent);

    // The index-th of `total` points over an arc of `arcAngle` degrees around `forward`.
    static engine::Vector3 GetPositionOnArc(engine::Vector3 center, engine::Vector3 forward,
                                            engine::Vector3 right, float arcAngle, float radius,
                                            int total, int index);
    // The index-th of `total` points evenly spaced on a circle in the right-forward plane.
    static engine::Vector3 GetPositionSurround(engine::Vector3 center, engine::Vector3 forward,
                                               engine::Vector3 right, float radius, int total,
                                               int index);

    // Outlines a box turned by `rot` with the engine's debug lines for the next frame:
    // its twelve edges, corners at `center` plus or minus `extend` (half its size) per axis.
    static void DrawGizmosCube(engine::Vector3 center, engine::Vector3 extend,
                               engine::Quaternion rot);

    // --- screen mapping -----------------------------------------------------------------

    // The viewport rectangle (lower-left corner and size) around the box's eight corners.
    static engine::UIRect GetViewportRect(const engine::Bounds& bounds, const engine::Camera& cam);
    // Where the element shows on screen, in viewport units: x, y is the centre of what its
    // renderers (inactive ones included) cover, width and height their extent; without
    // renderers the viewport point of its position, size zero.
    static engine::UIRect CalculateViewportPos(engine::Transform& element,
                                               const engine::Camera& cam);
    // The same in the units of `rctParent`'s rectangle, measured from its lower-left corner.
    static engine::UIRect CalculateAnchorPos(engine::Transform& element, const engine::Camera& cam,
                                             engine::RectTransform& rctParent);

    // --- hop ----------------------------------------------------------------------------

    // Hops the jumper to `endPos` in `jumpTime` seconds of scaled time, rising `height` above
    // the higher end, on the coroutine runner (so it survives scene changes). Runs
    // `actionEnd` when done or when the jumper is destroyed on the way.
    static engine::RoutineHandle JumpTo(engine::Transform& jumper, engine::Vector3 endPos,
                                        float height, float jumpTime,
                                        std::function<void()> actionEnd = nullptr,
                                        std::optional<engine::Vector3> startPos = std::nullopt);

    // --- text ---------------------------------------------------------------------------

    static std::string ToStringLine(const std::vector<int>& list);
    static std::string ToStringLine(const std::vector<float>& list);
    static std::string ToStringLine(const std::vector<std::string>& list);
    // Splits on ";"; entries that are not numbers are skipped.
    static std::vector<int> ToListInt(const std::string& str, int ignoreValue);
    static std::vector<float> ToListFloat(const std::string& str);
    static std::vector<std::string> ToListString(const std::string& str);

    // Time spans in seconds (fractions dropped).
    static std::string ToStringReadDHMS(double time);  // "1d 2h 3m 4s" ... "4s"
    static std::string ToStringReadDHM(double time);   // "1D 2H 3M" ... "3M"
    static std::string ToStringRead(double time);      // "1:2:3:4"
    static std::string ShowTimeSpan(double iTimeSpan, bool needToShowHourAsZero);
    static std::string ShowTimeSpanHoursMinutesSeconds(double iTimeSpan);
    static std::string ShowTimeSpanHoursMinutes(double iTimeSpan);
    static std::string ShowTimeSpanHoursMinutesAMPM(double iTimeSpan);  // time of day: "09:05 pm"
    static std::string ShowTimeMMSS(double timeInSeconds);              // "07:05"
    static std::string ShowTimeMSS(double timeInSeconds);               // "7:05"

    // The Roman numeral of 1 to 3999; empty text otherwise.
    static std::string ToRoman(int number);
    // "1.23K", "45.67M", ... "999", "0.25"; "???" for a value that is not a number.
    static std::string ToShortString(double iValue);
    // Sets the label's text; nothing for a missing label.
    static void SetText(engine::Text* txt, const std::string& content);
    // Each backslash followed by n becomes a line break.
    static std::string Break(const std::string& input);

private:
    template <class T>
    static int DistinctCount(const std::vector<T>& all) {
        std::vector<const T*> seen;
        for (const T& e : all)
            if (std::none_of(seen.begin(), seen.end(), [&](const T* s) { return *s == e; }))
                seen.push_back(&e);
        return static_cast<int>(seen.size());
    }
    static bool SameName(std::string_view a, std::string_view b, bool ignoreCase);
};

}  // namespace ropemaze
