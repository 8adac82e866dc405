#pragma once

class QString;
class TLine;

// Makes lesson lines readable by screen readers and automation: a line is a
// list item named by its Chinese, described by the Pinyin and English it shows,
// with its five visible tools as buttons (named by their hints, pressed as
// clicked). Installed once, before the first line is asked for.
void installLineAccessible();

// The Pinyin a line shows, its syllables spaced; empty while it is hidden.
QString shownPinyin(const TLine& line);
