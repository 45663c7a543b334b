// The demo's comment service: the post page's comment screen loads this script over https, as it
// would load a comment service's; it draws a read-only thread for the page's identifier.
(function () {
  var threads = [
    [
      {name: "Gwen Tallack", when: "2 days ago", text: "Lovely piece. My grandfather worked on the quay for forty years and would have recognised every word of this."},
      {name: "Harbour Office", when: "2 days ago", reply: true, text: "Thanks Gwen \u2014 the photographs from those years are in the museum's new gallery if you haven't seen them."},
      {name: "Pete Rowe", when: "yesterday", text: "Any chance of a follow-up in the summer? It'll be a different place with the visitors in."}
    ],
    [
      {name: "Lowenna K.", when: "3 days ago", text: "We went on Saturday on the strength of this and were not disappointed. Get there early!"},
      {name: "Sam Okafor", when: "3 days ago", text: "Is there step-free access? Asking for my mum."},
      {name: "Maren Holt", when: "2 days ago", reply: true, text: "Yes, from the slipway end \u2014 there's a ramp beside the lifeboat station."},
      {name: "Jory", when: "5 hours ago", text: "Best thing in the Courier this month."}
    ],
    [
      {name: "Alys Pengelly", when: "a week ago", text: "Thank you for writing this up. The volunteers deserve every bit of credit."},
      {name: "Tom B.", when: "6 days ago", text: "I'd add one thing: check the tide times before you set out, the lower path floods."}
    ]
  ];
  var config = {page: {}};
  if (typeof disqus_config === "function")
    disqus_config.call(config);
  var id = String(config.page.identifier || "");
  var sum = 0;
  for (var i = 0; i < id.length; ++i)
    sum += id.charCodeAt(i);
  var comments = threads[sum % threads.length];
  var colours = ["#e63946", "#2a9d8f", "#f4a261", "#457b9d", "#8d5a97", "#588157"];

  var root = document.getElementById("disqus_thread");
  if (!root)
    return;
  var style = document.createElement("style");
  style.textContent =
    "body{margin:0;font-family:'DejaVu Sans',sans-serif;color:#1d3557;background:#fff}" +
    "#disqus_thread{padding:14px 16px}" +
    ".count{font-weight:bold;border-bottom:2px solid #e63946;padding-bottom:8px;margin-bottom:12px}" +
    ".box{border:1px solid #ccc;border-radius:6px;padding:10px;color:#888;margin-bottom:16px}" +
    ".comment{display:flex;gap:10px;margin:14px 0}.reply{margin-left:44px}" +
    ".avatar{flex:none;width:34px;height:34px;border-radius:17px;color:#fff;font-weight:bold;display:flex;align-items:center;justify-content:center}" +
    ".name{font-weight:bold}.when{color:#888;font-size:0.85em;margin-left:6px}.text{margin-top:3px;line-height:1.45}";
  document.head.appendChild(style);

  var count = document.createElement("div");
  count.className = "count";
  count.textContent = comments.length + " comments";
  root.appendChild(count);
  var box = document.createElement("div");
  box.className = "box";
  box.textContent = "Join the discussion\u2026 (comments are read-only in the demo)";
  root.appendChild(box);
  comments.forEach(function (comment, index) {
    var row = document.createElement("div");
    row.className = "comment" + (comment.reply ? " reply" : "");
    var avatar = document.createElement("div");
    avatar.className = "avatar";
    avatar.style.background = colours[(sum + index) % colours.length];
    avatar.textContent = comment.name.charAt(0);
    var body = document.createElement("div");
    var name = document.createElement("span");
    name.className = "name";
    name.textContent = comment.name;
    var when = document.createElement("span");
    when.className = "when";
    when.textContent = comment.when;
    var text = document.createElement("div");
    text.className = "text";
    text.textContent = comment.text;
    body.appendChild(name);
    body.appendChild(when);
    body.appendChild(text);
    row.appendChild(avatar);
    row.appendChild(body);
    root.appendChild(row);
  });
})();
