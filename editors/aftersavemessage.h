#pragma once
#include <QString>

// A message to colleagues after a successful save: receivers' login names
// joined by ","; with ask the user confirms "需要向[receivers]发送[kind]提示
// 消息?确定" first. Nothing is sent for blank receivers, or while the
// editor's "自动发消息" box is unticked, unless evenUnticked (the question
// then decides alone). Widget-free, so the rules of a record can build it.
struct AfterSaveMessage
{
    QString receivers;
    QString text;
    QString kind;
    bool ask = false;
    bool evenUnticked = false;
};
