#pragma once

// The kind of WordPress record a caller asks for.
enum class RecordType {
    Post,    // WPPost
    Category // WPCategory
};
