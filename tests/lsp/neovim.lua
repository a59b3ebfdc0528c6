-- SPDX-FileCopyrightText: 2026 Colour Palette developers
-- SPDX-License-Identifier: MIT
-- Neovim's own client (0.7: vim.lsp.start_client, buf_attach_client) with
-- colorpalette --lsp, headless: for each file, wait for the diagnostics,
-- hover on the first, apply its quick fix and write the file. Each wait
-- has a deadline; what was seen goes to the report file, one line each,
-- and any failure ends Neovim with status 1.
local program = os.getenv('COLORPALETTE')
local report = assert(io.open(os.getenv('LSP_REPORT'), 'w'))
local deadline = 20000

local function note(text)
  report:write(text:gsub('\n', ' | '), '\n')
  report:flush()
end

local function check(file, title)
  vim.cmd('edit ' .. vim.fn.fnameescape(file))
  local buffer = vim.api.nvim_get_current_buf()
  local client = vim.lsp.start_client({
    name = 'colorpalette',
    cmd = { program, '--lsp' },
    root_dir = vim.fn.fnamemodify(file, ':h'),
    init_options = { maxDelta = 1.0 },
  })
  assert(client, 'the server did not start')
  vim.lsp.buf_attach_client(buffer, client)
  assert(vim.wait(deadline, function() return #vim.diagnostic.get(buffer) > 0 end, 20),
    'no diagnostics for ' .. file)
  local diagnostic = vim.diagnostic.get(buffer)[1]
  note('diagnostic ' .. vim.bo.filetype .. ' ' .. diagnostic.lnum .. ':' .. diagnostic.col .. ' '
    .. diagnostic.severity .. ' ' .. diagnostic.message)

  vim.api.nvim_win_set_cursor(0, { diagnostic.lnum + 1, diagnostic.col })
  local hovers = vim.lsp.buf_request_sync(buffer, 'textDocument/hover',
    vim.lsp.util.make_position_params(), deadline)
  assert(hovers and hovers[client] and hovers[client].result, 'no hover')
  note('hover ' .. hovers[client].result.contents.value)

  local params = vim.lsp.util.make_range_params()
  params.context = { diagnostics = vim.lsp.diagnostic.get_line_diagnostics(buffer) }
  local answers = vim.lsp.buf_request_sync(buffer, 'textDocument/codeAction', params, deadline)
  assert(answers and answers[client], 'no code actions')
  local applied = false
  for _, action in ipairs(answers[client].result or {}) do
    note('action ' .. action.title)
    if action.title == title and not applied then
      vim.lsp.util.apply_workspace_edit(action.edit, 'utf-16')
      applied = true
    end
  end
  assert(applied, 'no action "' .. title .. '"')
  vim.cmd('write')
  vim.lsp.stop_client(client)
  assert(vim.wait(deadline, function() return vim.lsp.get_client_by_id(client) == nil end, 20),
    'the server did not stop')
end

local ok, why = pcall(function()
  check(os.getenv('LSP_PASCAL'), 'Replace with clCrimson')
  check(os.getenv('LSP_CSS'), 'Replace with crimson')
end)
if not ok then
  note('failed ' .. tostring(why))
  report:close()
  vim.cmd('cquit 1')
end
report:close()
vim.cmd('qall!')
