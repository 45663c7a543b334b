#pragma once

// Whose videos a Vimeo list shows: an album's or a user's.
enum class VimeoListKind {
    album = 0,
    user = 1,
};
