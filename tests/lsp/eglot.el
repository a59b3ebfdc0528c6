;;; eglot.el --- Emacs's eglot with colorpalette --lsp, in batch mode  -*- lexical-binding: t -*-
;; SPDX-FileCopyrightText: 2026 Colour Palette developers
;; SPDX-License-Identifier: MIT
;;
;; For each file: connect, wait for flymake's diagnostics, hover on the
;; first, apply its quick fix through eglot's own code-action command and
;; save. Every wait has a deadline; what was seen goes to the report file,
;; one line each; any failure ends Emacs with status 1.

;; -Q reads no site files, Debian's among them: its packages' folder is
;; named here, and eglot with the project and xref it needs is found as
;; Debian's start-up finds them.
(require 'package)
(setq package-directory-list '("/usr/share/emacs/site-lisp/elpa")
      package-user-dir (expand-file-name "elpa" (getenv "HOME")))
(package-initialize)
(require 'eglot)
(require 'flymake)

(defvar cp-program (getenv "COLORPALETTE"))
(defvar cp-report (getenv "LSP_REPORT"))
(defvar cp-deadline 20)

(setq eglot-server-programs `(((pascal-mode css-mode) . (,cp-program "--lsp")))
      eglot-sync-connect cp-deadline
      eglot-connect-timeout cp-deadline
      eglot-autoshutdown nil
      make-backup-files nil)

(defun cp-note (text)
  (let ((coding-system-for-write 'utf-8))
    (write-region (concat (replace-regexp-in-string "\n" " | " text) "\n") nil cp-report t
                  'quiet)))

(defun cp-wait (predicate what)
  (let ((end (+ (float-time) cp-deadline)))
    (while (and (not (funcall predicate)) (< (float-time) end))
      (accept-process-output nil 0.05))
    (or (funcall predicate) (error "No %s within %d s" what cp-deadline))))

(defun cp-check (file title)
  (find-file file)
  (apply #'eglot (eglot--guess-contact))
  (cp-wait (lambda () (eglot-current-server)) "connection")
  (flymake-start)
  (cp-wait (lambda () (flymake-diagnostics)) "diagnostics")
  (let* ((diagnostic (car (flymake-diagnostics)))
         (beg (flymake-diagnostic-beg diagnostic))
         (end (flymake-diagnostic-end diagnostic)))
    (goto-char beg)
    (cp-note (format "diagnostic %s %d:%d %s %s" major-mode (1- (line-number-at-pos))
                     (- beg (line-beginning-position)) (flymake-diagnostic-type diagnostic)
                     (flymake-diagnostic-text diagnostic)))
    (let ((hover (jsonrpc-request (eglot-current-server) :textDocument/hover
                                  (eglot--TextDocumentPositionParams))))
      (cp-note (concat "hover " (plist-get (plist-get hover :contents) :value))))
    (let ((actions (eglot-code-actions beg end "quickfix")))
      (dolist (action actions)
        (cp-note (concat "action " (plist-get action :title))))
      (unless (member title (mapcar (lambda (a) (plist-get a :title)) actions))
        (error "No action %S" title)))
    ;; As a user does: the command, interactively, for the quick fixes
    ;; here; with one, eglot applies it without asking.
    (eglot-code-actions beg end "quickfix" t))
  (save-buffer)
  (eglot-shutdown (eglot-current-server))
  (kill-buffer))

(condition-case failure
    (progn
      (cp-check (getenv "LSP_PASCAL") "Replace with clCrimson")
      (cp-check (getenv "LSP_CSS") "Replace with crimson")
      (kill-emacs 0))
  (error
   (cp-note (format "failed %S" failure))
   (kill-emacs 1)))
