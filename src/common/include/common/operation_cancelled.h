#pragma once
#include "common/app_error.h"

namespace worvanta {

// The user stopped an operation. It carries the user's message like any
// AppError, but it is no fault of the input: the import passes it on as it
// is, without the "Err - " prefix and without showing the file's panel.
class OperationCancelled : public AppError {
public:
    using AppError::AppError;
};

}  // namespace worvanta
