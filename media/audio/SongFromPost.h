#pragma once

#include "listkit/records/SoundCloudSong.h"
#include "listkit/records/WPPost.h"

#include <memory>

// The track of a WordPress post: its first audio attachment that has an address, under the post's
// title, author and pictures. None when the post has no such attachment. A missing title or
// author reads as empty text.
std::shared_ptr<SoundCloudSong> songFromPost(const WPPost &post);
