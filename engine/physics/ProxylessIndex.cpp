/*
 * Lets circle queries find colliders that have no Box2D fixtures. SetProxied sorts them: those
 * without a rigidbody get bounds in a dynamic tree, those with one go to a plain list tested one
 * by one. Bounds are computed late, when a query whose mask includes the collider's layer runs
 * PlaceUnplaced. Tree and lists hold raw pointers, so Remove must run before a collider goes away.
 */
#include "engine/physics/ProxylessIndex.h"

#include <box2d/box2d.h>

#include "engine/physics/CircleQuery.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ColliderShapes.h"
#include "engine/physics/SlotList.h"

namespace engine {

using slot_list::Link;
using slot_list::Unlink;

ProxylessIndex::ProxylessIndex() : tree_(std::make_unique<b2DynamicTree>()) {}

ProxylessIndex::~ProxylessIndex() = default;

void ProxylessIndex::SetProxied(Collider2D& c, bool proxied) {
    c.proxied_ = proxied;
    const bool loose = !proxied && c.rigidbody_;
    // On the shared static body, world bounds hold until the next rebuild; a rigidbody could move
    // them at each step.
    const bool indexed = !proxied && !c.rigidbody_;
    if (loose && c.looseSlot_ < 0) Link(loose_, c, &Collider2D::looseSlot_);
    if (!loose && c.looseSlot_ >= 0) Unlink(loose_, c, &Collider2D::looseSlot_);
    if (!indexed)
        DropBounds(c);
    else if (c.unplacedSlot_ < 0)  // its shape changed: its bounds follow when next asked for
        Link(unplaced_, c, &Collider2D::unplacedSlot_);
}

void ProxylessIndex::Remove(Collider2D& c) {
    if (c.looseSlot_ >= 0) Unlink(loose_, c, &Collider2D::looseSlot_);
    DropBounds(c);
    c.proxied_ = false;
}

void ProxylessIndex::DropBounds(Collider2D& c) {
    if (c.queryProxy_ >= 0) tree_->DestroyProxy(c.queryProxy_);
    c.queryProxy_ = -1;
    if (c.unplacedSlot_ >= 0) Unlink(unplaced_, c, &Collider2D::unplacedSlot_);
}

void ProxylessIndex::PlaceUnplaced(uint32_t mask) {
    // Backwards: unlinking swaps the last collider into the slot just looked at.
    for (size_t i = unplaced_.size(); i-- > 0;) {
        Collider2D& c = *unplaced_[i];
        // Mask 0b100 places a collider on layer 2 and leaves one on layer 1 waiting. The sign test
        // keeps the shift defined.
        if (c.layer_ < 0 || !((mask >> c.layer_) & 1u)) continue;
        Unlink(unplaced_, c, &Collider2D::unplacedSlot_);
        b2AABB bounds;
        // A fresh b2AABB has unset corners, so the first child's box must seed the union.
        bool any = false;
        const b2Transform& xf = c.body_->GetTransform();
        c.Shapes().ForEach([&](const b2Shape& shape) {
            for (int32 child = 0; child < shape.GetChildCount(); ++child) {
                b2AABB box;
                shape.ComputeAABB(&box, xf, child);
                if (any)
                    bounds.Combine(box);
                else
                    bounds = box;
                any = true;
            }
        });
        // Without shapes there is nothing to find: the collider has left the waiting list and is
        // not looked at again until SetProxied puts it back.
        if (!any) {
            if (c.queryProxy_ >= 0) tree_->DestroyProxy(c.queryProxy_);
            c.queryProxy_ = -1;
        } else if (c.queryProxy_ < 0) {
            c.queryProxy_ = tree_->CreateProxy(bounds, &c);
        } else {
            tree_->MoveProxy(c.queryProxy_, bounds, b2Vec2_zero);
        }
    }
}

void ProxylessIndex::Query(CircleQuery& query, uint32_t mask) {
    if (!query.Full()) {
        PlaceUnplaced(mask);
        struct Visit {
            const b2DynamicTree& tree;
            CircleQuery& query;
            bool QueryCallback(int32 proxy) {
                query.TestShapes(*static_cast<const Collider2D*>(tree.GetUserData(proxy)));
                // Returning false ends the tree walk once the results are full.
                return !query.Full();
            }
        } visit{*tree_, query};
        tree_->Query(&visit, query.box);
    }
    for (Collider2D* c : loose_) {
        if (query.Full()) break;
        query.TestShapes(*c);
    }
}

}  // namespace engine
