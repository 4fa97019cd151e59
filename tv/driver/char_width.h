#pragma once

// The number of screen cells a character takes: 2 for East Asian wide and
// full-width characters (CJK ideographs, kana, hangul, full-width forms, the
// wide emoji blocks), 1 for everything else. Views lay text out with it; a
// wide character takes its cell and the next, which holds a blank tail in the
// same attribute (see ShownRow).
int CharCells(char32_t ch);

// What the cell after a wide character holds (in the character's attribute).
constexpr char32_t kWideTail = U' ';
