#pragma once

#include "media/common/VideoSource.h"
#include "media/vimeo/VimeoListKind.h"

// The videos of a Vimeo album or user, and searches through them.
class VimeoVideoSource : public VideoSource
{
public:
    // identifier: the album or user id; kind: whose videos, none for a name the app does not know.
    VimeoVideoSource(std::optional<QString> identifier, std::optional<VimeoListKind> kind);

    std::variant<Fetch, Refusal> request(const PageQuery &query) const override;

private:
    std::optional<QString> m_identifier;
    std::optional<VimeoListKind> m_kind;
};
