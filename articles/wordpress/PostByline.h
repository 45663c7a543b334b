#pragma once

#include "listkit/records/WPPost.h"

#include <QString>

// The line under a post's title: "By <author> · <date>", or only the part the post has. A post
// without an author's name gets no "By".
QString postByline(const WPPost &post);
