// Finding a window's control by its object name in tests. A control that is not there ends the
// test at once with its type and name, instead of a null pointer crashing somewhere later.
#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>

template <typename T> T* child(const QObject* parent, const QString& name) {
    T* found = parent->findChild<T*>(name);
    if (found == nullptr) {
        qFatal("no %s named \"%s\" in \"%s\"", T::staticMetaObject.className(), qPrintable(name),
               qPrintable(parent->objectName()));
    }
    return found;
}

template <typename T> T* child(const QObject& parent, const QString& name) {
    return child<T>(&parent, name);
}
