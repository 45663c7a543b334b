#pragma once

#include "listkit/WPPost.h"

#include <QString>

// The line under a post's title: "By <author> · <date>", or only the part the post has. A post
// without an author's name gets no "By".
QString postByline(const WPPost &post);
