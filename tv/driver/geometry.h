#pragma once

// Points and rectangles in character cells. A rectangle runs from its top-left
// corner `a` (inclusive) to its bottom-right corner `b` (exclusive), so a view
// on (0,0)-(80,25) covers columns 0..79 and rows 0..24. A rectangle with
// b.x <= a.x or b.y <= a.y is empty.

struct TPoint {
  int x = 0;
  int y = 0;

  TPoint& operator+=(const TPoint& other) { x += other.x; y += other.y; return *this; }
  TPoint& operator-=(const TPoint& other) { x -= other.x; y -= other.y; return *this; }
  friend TPoint operator+(TPoint left, const TPoint& right) { return left += right; }
  friend TPoint operator-(TPoint left, const TPoint& right) { return left -= right; }
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TRect {
  TPoint a;
  TPoint b;

  TRect() = default;
  TRect(int ax, int ay, int bx, int by) : a{ax, ay}, b{bx, by} {}
  TRect(TPoint topLeft, TPoint bottomRight) : a(topLeft), b(bottomRight) {}

  TRect& Move(int dx, int dy) { a.x += dx; a.y += dy; b.x += dx; b.y += dy; return *this; }
  // Moves the corners outwards by (dx, dy); negative values shrink.
  TRect& Grow(int dx, int dy) { a.x -= dx; a.y -= dy; b.x += dx; b.y += dy; return *this; }
  // Becomes the overlap of both rectangles (empty when they do not meet).
  TRect& Intersect(const TRect& r);
  // Becomes the smallest rectangle holding both.
  TRect& Union(const TRect& r);
  bool Contains(const TPoint& p) const { return p.x >= a.x && p.x < b.x && p.y >= a.y && p.y < b.y; }
  bool IsEmpty() const { return a.x >= b.x || a.y >= b.y; }
  int Width() const { return b.x - a.x; }
  int Height() const { return b.y - a.y; }
  friend bool operator==(const TRect&, const TRect&) = default;
};

inline TRect& TRect::Intersect(const TRect& r) {
  if (r.a.x > a.x) a.x = r.a.x;
  if (r.a.y > a.y) a.y = r.a.y;
  if (r.b.x < b.x) b.x = r.b.x;
  if (r.b.y < b.y) b.y = r.b.y;
  return *this;
}

inline TRect& TRect::Union(const TRect& r) {
  if (r.a.x < a.x) a.x = r.a.x;
  if (r.a.y < a.y) a.y = r.a.y;
  if (r.b.x > b.x) b.x = r.b.x;
  if (r.b.y > b.y) b.y = r.b.y;
  return *this;
}
