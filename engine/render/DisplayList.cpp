#include "engine/render/DisplayList.h"

#include <algorithm>

namespace pk {

PixelRect PixelRect::united(const PixelRect& o) const {
    if (empty()) {
        return o;
    }
    if (o.empty()) {
        return *this;
    }
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

PixelRect PixelRect::intersected(const PixelRect& o) const {
    PixelRect r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    return r.empty() ? PixelRect{} : r;
}

void DisplayList::forgetSources() {
    for (Call& call : m_calls) {
        call.image = Image();
        call.text = nullptr;
        call.points.clear();
        call.points.shrink_to_fit();
    }
}

namespace {

bool same(const DisplayList::Call& a, const DisplayList::Call& b) {
    return a.kind == b.kind && a.digest == b.digest && a.bounds == b.bounds;
}

} // namespace

// Any matching that keeps the order of both lists will do: a pixel outside every unmatched
// call's bounds is reached by the same calls in the same order in both frames, so it comes out
// the same. The frames of a screen mostly differ in a few calls in place, so the common ends are
// matched first and the middle pairwise when both middles are as long.
std::vector<PixelRect> DisplayList::damageSince(const DisplayList& before) const {
    const std::vector<Call>& a = before.m_calls;
    const std::vector<Call>& b = m_calls;
    std::size_t head = 0;
    while (head < a.size() && head < b.size() && same(a[head], b[head])) {
        ++head;
    }
    std::size_t tail = 0;
    while (tail < a.size() - head && tail < b.size() - head &&
           same(a[a.size() - 1 - tail], b[b.size() - 1 - tail])) {
        ++tail;
    }
    std::vector<PixelRect> rects;
    std::size_t aEnd = a.size() - tail, bEnd = b.size() - tail;
    if (aEnd - head == bEnd - head) {
        for (std::size_t i = head; i < aEnd; ++i) {
            if (!same(a[i], b[i])) {
                rects.push_back(a[i].bounds);
                rects.push_back(b[i].bounds);
            }
        }
    } else {
        for (std::size_t i = head; i < aEnd; ++i) {
            rects.push_back(a[i].bounds);
        }
        for (std::size_t i = head; i < bEnd; ++i) {
            rects.push_back(b[i].bounds);
        }
    }
    return merge(std::move(rects));
}

std::vector<PixelRect> DisplayList::merge(std::vector<PixelRect> rects, std::size_t maxRects) {
    rects.erase(std::remove_if(rects.begin(), rects.end(), [](const PixelRect& r) { return r.empty(); }),
                rects.end());
    // Touching counts as overlapping: two halves of one moved sprite become one rectangle.
    auto near = [](const PixelRect& p, const PixelRect& q) {
        return p.x0 <= q.x1 && q.x0 <= p.x1 && p.y0 <= q.y1 && q.y0 <= p.y1;
    };
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < rects.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                if (near(rects[i], rects[j])) {
                    rects[i] = rects[i].united(rects[j]);
                    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                    break;
                }
            }
        }
    }
    if (rects.size() > std::max<std::size_t>(1, maxRects)) {
        PixelRect all;
        for (const PixelRect& r : rects) {
            all = all.united(r);
        }
        rects = {all};
    }
    return rects;
}

} // namespace pk
