/*
 * Reports one filled-in impression to two services in turn, analytics first and then attribution,
 * reading the struct's fields without changing them.
 */
#include "src/services/AdImpressionReport.h"

#include "sdk/analytics/Analytics.h"
#include "sdk/analytics/Attribution.h"

namespace ropemaze {

// Nothing records that a report went out, so a second call for the same impression counts its
// revenue twice.
void AdImpressionReport::Send() const {
    // The two parameter lists are written out separately, so a key added or renamed here needs the
    // same change in the attribution call.
    sdk::analytics::Analytics::LogEvent(kEvent, {{"ad_platform", platform},
                                                 {"ad_source", network},
                                                 {"ad_unit_name", adUnitId},
                                                 {"ad_format", format},
                                                 {"value", revenue},
                                                 {"currency", kCurrency}});
    // Attribution takes text only; the revenue goes in its shortest exact decimal form.
    sdk::analytics::Parameter value{"value", revenue};
    // Only the text of the local parameter is used; its key is given again in the list.
    sdk::analytics::Attribution::SendEvent(kEvent, {{"ad_platform", platform},
                                                    {"ad_source", network},
                                                    {"ad_unit_name", adUnitId},
                                                    {"ad_format", format},
                                                    {"value", value.Text()},
                                                    {"currency", kCurrency}});
}

}  // namespace ropemaze
